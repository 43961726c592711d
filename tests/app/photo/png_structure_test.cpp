#include <QBuffer>
#include <QColorSpace>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <functional>

#include "app/photo/photo_reader.h"
#include "base/files.h"
#include "photo_test.h"
#include "support/exiftool.h"

namespace {

using namespace std::string_literals;

std::string u16(std::size_t value) { return {char(value >> 8), char(value & 0xff)}; }
std::string u32(std::size_t value) { return u16(value >> 16) + u16(value & 0xffff); }

/// Where the chunk of that type begins, at its length; npos for none.
std::size_t chunkAt(const std::string& file, const std::string& type) {
  for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + qFromBigEndian<quint32>(&file[at])) {
    if (file.substr(at + 4, 4) == type) return at;
  }
  return std::string::npos;
}

void removeChunk(std::string& file, const std::string& type) {
  const std::size_t at = chunkAt(file, type);
  ASSERT_NE(at, std::string::npos) << type;
  file.erase(at, 12 + qFromBigEndian<quint32>(&file[at]));
}

/// Makes the checksum of the first chunk of that type wrong.
void breakChecksum(std::string& file, const std::string& type) {
  const std::size_t at = chunkAt(file, type);
  ASSERT_NE(at, std::string::npos) << type;
  file[at + 8 + qFromBigEndian<quint32>(&file[at])] ^= 1;
}

/// In front of the end, behind the picture's data.
void appendChunk(std::string& file, const std::string& type, const std::string& data) {
  file.insert(chunkAt(file, "IEND"), pngChunk(type, data));
}

/// A profile as ImageMagick writes it into a text: its name, its length, and its bytes in hexadecimal lines.
std::string rawProfile(const std::string& name, const std::string& bytes) {
  const QByteArray hex = QByteArray::fromStdString(bytes).toHex();
  std::string text = "\n" + name + "\n" + QByteArray::number(qsizetype(bytes.size())).rightJustified(8).toStdString();
  for (qsizetype at = 0; at < hex.size(); at += 72) text += "\n" + hex.mid(at, 72).toStdString();
  return text + "\n";
}

/// A zTXt chunk's data: the keyword, the compression method and the deflated text.
std::string compressedText(const std::string& keyword, const std::string& text) {
  return keyword + "\0\0"s + qCompress(QByteArray::fromStdString(text)).mid(4).toStdString();
}

std::string iccp(const std::string& method, const std::string& compressed) { return "icc\0"s + method + compressed; }

std::string deflated(const QByteArray& bytes) { return qCompress(bytes).mid(4).toStdString(); }

QByteArray rgbProfile() { return QColorSpace(QColorSpace::AdobeRgb).iccProfile(); }

/// The same profile, said to be of grey values.
QByteArray greyProfile() {
  QByteArray grey = rgbProfile();
  grey.replace(16, 4, "GRAY");
  return grey;
}

/// A Photoshop resource block of that type.
std::string photoshopResource(std::uint16_t type, const std::string& data) {
  return "8BIM" + u16(type) + "\0\0"s + u32(data.size()) + data + (data.size() % 2 ? "\0"s : ""s);
}

const std::string iptc_resource = photoshopResource(0x0404, "\x1c\x02\x19\0\x03one"s);

/// Photoshop's thumbnail of the old picture: its header, then a JPEG file.
std::string photoshopThumbnail() {
  QBuffer jpeg;
  EXPECT_TRUE(quarters().scaled(16, 12).save(&jpeg, "jpg"));
  const std::string header = u32(1) + u32(16) + u32(12) + u32(48) + u32(576) + u32(jpeg.size()) + u16(24) + u16(1);
  return photoshopResource(0x040c, header + jpeg.data().toStdString());
}

/// `quarters()` as a palette picture whose entries are the colours of its quarters, at `depth` bits an index, in the
/// seven passes of Adam7 where `interlaced`. The palette holds the first `entries` of the four colours, so that with
/// two the lower half of the picture names entries that it does not hold.
std::string palettePng(int depth, int entries, bool interlaced = false) {
  const QImage colours = quarters();
  const int width = colours.width(), height = colours.height();
  struct Pass {
    int x, y, dx, dy;  // The first column and row, and the steps between them.
  };
  const std::vector<Pass> passes = interlaced
                                       ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                       : std::vector<Pass>{{0, 0, 1, 1}};
  std::string rows;
  for (const Pass& pass : passes) {
    for (int y = pass.y; y < height; y += pass.dy) {
      rows += '\0';  // No filter.
      int bits = 0, filled = 0;
      for (int x = pass.x; x < width; x += pass.dx) {
        bits = bits << depth | ((y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1));
        if ((filled += depth) == 8) {
          rows += char(bits);
          bits = filled = 0;
        }
      }
      if (filled > 0) rows += char(bits << (8 - filled));
    }
  }
  std::string palette;
  for (int entry = 0; entry < entries; ++entry) {
    const QRgb colour = colours.pixel(entry % 2 * width / 2, entry / 2 * height / 2);
    palette += {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
  }
  const std::string header = u32(width) + u32(height) + char(depth) + "\x03\0\0"s + char(interlaced);
  return "\x89PNG\r\n\x1a\n"s + pngChunk("IHDR", header) + pngChunk("PLTE", palette) +
         pngChunk("IDAT", deflated(QByteArray::fromStdString(rows))) + pngChunk("IEND", "");
}

/// In front of the picture's data, where a palette's transparency goes.
void insertInFrontOfPicture(std::string& file, const std::string& type, const std::string& data) {
  file.insert(chunkAt(file, "IDAT"), pngChunk(type, data));
}

struct ChunkCase {
  std::string name;
  QStringList tags;
  std::function<void(std::string&)> change = [](std::string&) {};
  QStringList dropped = {};  ///< The ExifTool groups and tags that are left out as tied to the old pixels.
  std::string refusal = {};  ///< Why OK refuses; empty where it keeps all.
  bool opens = true;         ///< Whether the picture opens, for the refusal to be told at OK; else it is told at once.
};

void PrintTo(const ChunkCase& chunkCase, std::ostream* out) { *out << chunkCase.name; }

class PngStructureTest : public DocumentManagerTest, public testing::WithParamInterface<ChunkCase> {};

const ChunkCase chunk_cases[] = {
    // Qt reports the resolution of the screen for a file that states none, and cameras state one in Exif alone.
    {"no density",
     {"-EXIF:XResolution=300", "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=2"},
     [](std::string& file) { removeChunk(file, "pHYs"); }},
    {"no density and no metadata", {}, [](std::string& file) { removeChunk(file, "pHYs"); }},
    // As ImageMagick writes the Exif data of a JPEG file that had none: a first directory without entries.
    {"exif without entries behind the picture",
     {},
     [](std::string& file) { appendChunk(file, "eXIf", "MM\0*\0\0\0\x08\0\0\0\0\0\0"s); }},
    {"malformed density",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       removeChunk(file, "pHYs");
       insertPngChunk(file, "pHYs", u32(2835) + u32(2835));  // Without its unit.
     }},
    {"chunks of other programs",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "oFFs", u32(10) + u32(20) + "\0"s);
       insertPngChunk(file, "sCAL", "\x01"s + "1.5" + "\0"s + "2.5");
       insertPngChunk(file, "vpAg", u32(100) + u32(80) + "\0"s);
       insertPngChunk(file, "sTER", "\0"s);
       insertPngChunk(file, "pCAL", "temperature\0"s + u32(0) + u32(255) + "\0\x02K\0"s + "0" + "\0"s + "1");
     },
     {"PNG:PixelCalibration"}},
    {"profiles in texts",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "zTXt",
                      compressedText("Raw profile type icc", rawProfile("icc", rgbProfile().toStdString())));
       insertPngChunk(file, "zTXt", compressedText("Raw profile type 8bim", rawProfile("8bim", iptc_resource)));
       insertPngChunk(file, "tEXt", "Raw profile type tiff\0"s + rawProfile("tiff", "II*\0\x08\0\0\0\0\0\0\0\0\0"s));
     }},
    {"iptc time without a zone",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       // As ImageMagick carries IPTC data over from a JPEG file, which may state a time without its zone.
       const std::string datasets = "\x1c\x02\x3c\0\x06"s + "165100" + "\x1c\x02\x19\0\x03one"s;
       insertPngChunk(file, "zTXt", compressedText("Raw profile type iptc", rawProfile("iptc", datasets)));
     }},
    {"grey profile in a text",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "zTXt",
                      compressedText("Raw profile type icc", rawProfile("icc", greyProfile().toStdString())));
     },
     {"ICC"}},
    {"photoshop thumbnail in a text",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "tEXt",
                      "Raw profile type 8bim\0"s + rawProfile("8bim", photoshopThumbnail() + iptc_resource));
     },
     {"Photoshop:PhotoshopThumbnail"}},
    {"profile of an unknown compression",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) { insertPngChunk(file, "iCCP", iccp("\x01", deflated(rgbProfile()))); },
     {},
     "colour profile"},
    {"cut profile",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) { insertPngChunk(file, "iCCP", iccp("\0"s, deflated(rgbProfile()).substr(0, 100))); },
     {},
     "colour profile"},
    {"profile that inflates to more than a profile can be",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       QByteArray profile = rgbProfile();
       profile.append(QByteArray(17 << 20, '\0'));  // Deflated to a few kilobytes.
       insertPngChunk(file, "iCCP", iccp("\0"s, deflated(profile)));
     },
     {},
     "colour profile"},
    {"profile without compression",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) { insertPngChunk(file, "iCCP", iccp("\0"s, rgbProfile().toStdString())); },
     {},
     "colour profile"},
    {"damaged photoshop resources in a text",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       std::string resources = iptc_resource;
       resources[11] = '\x7f';  // Its size claims more than there is.
       insertPngChunk(file, "tEXt", "Raw profile type 8bim\0"s + rawProfile("8bim", resources));
     },
     {},
     "Photoshop resources"},
    {"damaged profile in a text",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       std::string text = rawProfile("icc", rgbProfile().toStdString());
       text.resize(text.size() / 2);
       insertPngChunk(file, "zTXt", compressedText("Raw profile type icc", text));
     },
     {},
     "colour profile"},
    // libpng leaves out an ancillary chunk whose checksum does not match; what it holds is damaged.
    {"exif with a wrong checksum",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) { breakChecksum(file, "eXIf"); },
     {},
     "The file's Exif data is damaged, and would be lost."},
    {"xmp with a wrong checksum",
     {"-XMP-dc:Title=Sea"},
     [](std::string& file) { breakChecksum(file, "iTXt"); },
     {},
     "The file's XMP data is damaged, and would be lost."},
    {"text with a wrong checksum",
     {"-PNG:Comment=Sea"},
     [](std::string& file) { breakChecksum(file, "tEXt"); },
     {},
     "The file's text is damaged, and would be lost."},
    {"profile with a wrong checksum",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "iCCP", iccp("\0"s, deflated(rgbProfile())));
       breakChecksum(file, "iCCP");
     },
     {},
     "The file's colour profile is damaged, and would be lost."},
    {"chunk of another program with a wrong checksum",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "prVt", "in front");
       breakChecksum(file, "prVt");
     },
     {},
     "The file's prVt chunk is damaged, and would be lost."},
    {"dropped chunks with a wrong checksum",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "tIME", "\x07\xe8\x01\x02\x03\x04\x05"s);
       insertPngChunk(file, "prVT", "tied to the old pixels");
       breakChecksum(file, "tIME");
       breakChecksum(file, "prVT");
     },
     {"PNG:ModifyDate"}},
    {"two profiles",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "iCCP", iccp("\0"s, deflated(QColorSpace(QColorSpace::SRgb).iccProfile())));
       insertPngChunk(file, "iCCP", iccp("\0"s, deflated(rgbProfile())));
     },
     {},
     "The file holds 2 iCCP chunks, where a PNG file may hold one, and Velantor would keep the colour profile of only "
     "one of them."},
    {"two exif blocks",
     {},
     [](std::string& file) {
       insertPngChunk(file, "eXIf",
                      "MM\0*\0\0\0\x08\0\x01\x01\x3b\0\x02\0\0\0\x04"
                      "Ann\0\0\0\0\0"s);
       insertPngChunk(file, "eXIf",
                      "MM\0*\0\0\0\x08\0\x01\x01\x3b\0\x02\0\0\0\x04"
                      "Bob\0\0\0\0\0"s);
     },
     {},
     "The file holds 2 eXIf chunks, where a PNG file may hold one, and Velantor would keep the Exif data of only one "
     "of them."},
    // libpng checks the checksum of the picture's data too, and decodes nothing of it where it does not match.
    {"picture data with a wrong checksum",
     {},
     [](std::string& file) { breakChecksum(file, "IDAT"); },
     {},
     "The file is damaged: the checksum of its picture data does not match.",
     false},
    // Readers show the indexes past the palette's end as they choose: libpng in black, ImageMagick warns.
    {"palette of fewer entries than its indexes",
     {},
     [](std::string& file) { file = palettePng(8, 2); },
     {},
     "Part of the picture is damaged or missing (its pixels name palette entries that the file does not hold)"},
    {"interlaced palette of fewer entries than its indexes",
     {},
     [](std::string& file) { file = palettePng(2, 2, true); },
     {},
     "Part of the picture is damaged or missing (its pixels name palette entries that the file does not hold)"},
    {"transparent palette of fewer entries than its indexes",
     {},
     [](std::string& file) {
       file = palettePng(4, 2);
       insertInFrontOfPicture(file, "tRNS", "\xff"s);
     },
     {},
     "Part of the picture is damaged or missing (its pixels name palette entries that the file does not hold)"},
    {"interlaced palette", {}, [](std::string& file) { file = palettePng(2, 4, true); }, {"PNG:Palette"}},
    {"transparent palette",
     {},
     [](std::string& file) {
       file = palettePng(4, 4);
       insertInFrontOfPicture(file, "tRNS", "\xff"s);
     },
     {"PNG:Palette", "PNG:Transparency"}},
};
INSTANTIATE_TEST_SUITE_P(, PngStructureTest, testing::ValuesIn(chunk_cases), [](const auto& info) {
  std::string name = info.param.name;
  std::ranges::replace(name, ' ', '_');
  return name;
});

TEST_P(PngStructureTest, ComesBackAsExifToolReadsItOrIsRefusedUnchanged) {
  const ChunkCase& chunks = GetParam();
  const std::string path = picture(chunks.name + ".png");
  if (!chunks.tags.empty()) exiftool(path, chunks.tags);
  std::string bytes = bytesOf(path);
  chunks.change(bytes);
  file(chunks.name + ".png", bytes);
  QJsonObject before = metadataOf(path);
  ASSERT_GE(before.size(), chunks.tags.size()) << QJsonDocument(before).toJson().data();

  if (!chunks.opens) {
    EXPECT_FALSE(document_.loadImage(path));
    EXPECT_THAT(document_.lastError(), testing::HasSubstr(chunks.refusal));
    EXPECT_EQ(bytesOf(path), bytes);
    return;
  }
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  if (!chunks.refusal.empty()) {
    expectRefusal(path, chunks.refusal);
    return;
  }
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  EXPECT_EQ(look(storedPixels(path)), "CMYK");
  for (const QString& key : before.keys()) {
    if (std::ranges::any_of(chunks.dropped, [&](const QString& tag) { return key.startsWith(tag); })) {
      before.remove(key);
    }
  }
  EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(before).toJson().toStdString());
  EXPECT_EQ(exiftool(path, {"-s3", "-Warning"}), "");
}

TEST_F(DocumentManagerTest, CarriesUnknownChunksThatAreSafeToCopyAndAProfileOutOfPlaceOnTheirSideOfThePicture) {
  // By the case of the fourth letter: safe to copy, and not.
  const std::string front = pngChunk("prVt", "in front"), behind = pngChunk("laTe", "behind");
  const std::string unsafe = pngChunk("prVT", "tied to the old pixels");
  // libpng and ImageMagick ignore a profile behind the picture's data as out of place: the picture has none.
  const std::string profile = pngChunk("iCCP", iccp("\0"s, deflated(rgbProfile())));
  std::string bytes = bytesOf(picture("unknown.png"));
  bytes.insert(33, front + unsafe);
  appendChunk(bytes, "laTe", "behind");
  bytes.insert(chunkAt(bytes, "IEND"), profile);
  const std::string path = file("unknown.png", bytes);
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_TRUE(readPhoto(path)->metadata.colorProfile.isEmpty());
  ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
  const std::string saved = bytesOf(path);
  const std::size_t picture = chunkAt(saved, "IDAT");
  EXPECT_LT(saved.find(front), picture);
  EXPECT_NE(saved.find(behind), std::string::npos);
  EXPECT_GT(saved.find(behind), picture);
  EXPECT_EQ(saved.find(unsafe), std::string::npos);
  EXPECT_GT(saved.find(profile), picture);
  EXPECT_EQ(chunkAt(saved, "iCCP"), saved.find(profile));
  EXPECT_EQ(look(storedPixels(path)), "RGBW");
}

TEST_F(DocumentManagerTest, RefusesAnAnimatedPngAtLoad) {
  // The picture, which readers that know no animation show, and a second frame behind it.
  std::string bytes = bytesOf(picture("animated.png"));
  const std::size_t data = chunkAt(bytes, "IDAT");
  const std::string frame = bytes.substr(data + 8, qFromBigEndian<quint32>(&bytes[data]));
  const auto control = [](std::size_t sequence) {
    return u32(sequence) + u32(48) + u32(32) + u32(0) + u32(0) + u16(1) + u16(10) + "\0\0"s;
  };
  bytes.insert(data, pngChunk("acTL", u32(2) + u32(0)) + pngChunk("fcTL", control(0)));
  appendChunk(bytes, "fcTL", control(1));
  appendChunk(bytes, "fdAT", u32(2) + frame);
  const std::string path = file("animated.png", bytes);
  EXPECT_FALSE(document_.loadImage(path));
  EXPECT_THAT(document_.lastError(), testing::HasSubstr("several pictures"));
}

}  // namespace

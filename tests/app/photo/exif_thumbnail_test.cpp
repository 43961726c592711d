#include <tiffio.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "base/files.h"

#include "photo_test.h"
#include "support/exiftool.h"
#include "support/pictures.h"

namespace {

/// Without where the thumbnail's data lies and how long it is, which change with it.
QJsonObject withoutThumbnailData(QJsonObject tags) {
  for (const char* key : {"IFD1:ThumbnailOffset", "IFD1:ThumbnailLength", "IFD1:ThumbnailImage"}) tags.remove(key);
  return tags;
}

/// A JPEG file that states a size of its own: its frame header changed, the rest as it was.
std::string statingSize(std::string jpeg, QSize size) {
  const std::size_t frame = jpeg.find("\xff\xc0");
  qToBigEndian<quint16>(static_cast<quint16>(size.height()), jpeg.data() + frame + 5);
  qToBigEndian<quint16>(static_cast<quint16>(size.width()), jpeg.data() + frame + 7);
  return jpeg;
}

TEST_F(DocumentManagerTest, TheExifThumbnailShowsTheEditAndKeepsItsDirectory) {
  const std::string thumbnail = picture("thumbnail.jpg", quarters().scaled(40, 30));
  const std::string large = picture("large.jpg", quarters().scaled(160, 120));  // Larger than the picture.
  const std::string unreadable = file("not-a-thumbnail.jpg", "\xff\xd8\xff\xdbnot a picture\xff\xd9");
  // Such a size would take gigabytes.
  const std::string huge = file("huge-thumbnail.jpg", statingSize(bytesOf(thumbnail), {46340, 46340}));
  const std::string vast = file("vast-thumbnail.jpg", statingSize(bytesOf(thumbnail), {16000, 16000}));
  struct Case {
    std::string name, thumbnail;
    int orientation;
    QSize size;
    int cut = 0;  ///< Bytes cut off the end of the thumbnail, and so of the block, as in a truncated segment.
  };
  const Case cases[] = {
      {"camera.jpg", thumbnail, 1, {40, 30}},
      {"turned.jpg", thumbnail, 6, {40, 30}},
      {"camera.png", thumbnail, 1, {40, 30}},
      {"small.jpg", large, 1, {160, 120}},
      {"camera.webp", thumbnail, 1, {40, 30}},
      {"unreadable.jpg", unreadable, 1, {160, 120}},
      {"unreadable.png", unreadable, 1, {160, 120}},
      {"unreadable.webp", unreadable, 1, {160, 120}},
      {"huge.jpg", huge, 1, {160, 120}},
      {"vast.jpg", vast, 1, {160, 120}},
      {"truncated.jpg", thumbnail, 1, {160, 120}, 100},
      // A directory with no picture, as some cameras write one, stays so: of size 0 x 0, as there is none.
      {"directory-only.jpg", "", 1, {0, 0}},
  };
  for (const auto& [name, source, orientation, size, cut] : cases) {
    SCOPED_TRACE(name);
    const std::string path = picture(name);
    QStringList edits{"-EXIF:Make=Pinhole", "-EXIF:Orientation=" + QString::number(orientation), "-IFD1:Artist=Ann",
                      "-IFD1:XResolution=300"};
    if (!source.empty()) edits << "-ThumbnailImage<=" + QString::fromStdString(source);
    exiftool(path, edits);
    ASSERT_TRUE(exiftool(path, {"-b", "-ThumbnailImage"}) ==
                (source.empty() ? QByteArray() : QByteArray::fromStdString(bytesOf(source))));
    if (cut) {
      std::string bytes = bytesOf(path);
      const std::size_t segment = bytes.find("\xff\xe1"), length = qFromBigEndian<quint16>(&bytes[segment + 2]);
      ASSERT_TRUE(bytes.substr(0, segment + 2 + length).ends_with("\xff\xd9"));  // The thumbnail ends the block.
      bytes.erase(segment + 2 + length - cut, cut);
      qToBigEndian<quint16>(static_cast<quint16>(length - cut), &bytes[segment + 2]);
      file(name, bytes);
    }
    const QJsonObject tags = withoutThumbnailData(metadataOf(path));
    ASSERT_TRUE(tags.contains("IFD1:ResolutionUnit"));
    ASSERT_TRUE(document_.loadImage(path));
    ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
    EXPECT_EQ(exiftool(path, {"-s3", "-Make", "-Orientation", "-Warning"}),
              "Pinhole\n" + QByteArray::number(orientation) + "\n");
    EXPECT_EQ(QJsonDocument(withoutThumbnailData(metadataOf(path))).toJson().toStdString(),
              QJsonDocument(tags).toJson().toStdString());
    const QImage shown = QImage::fromData(exiftool(path, {"-b", "-ThumbnailImage"}));
    EXPECT_EQ(shown.size(), size);
    if (!size.isEmpty()) {
      EXPECT_EQ(look(shown), "CMYK");  // Stored as the picture is, and turned by the same tag.
    }
  }
}

namespace uncompressed {

constexpr std::uint16_t short_type = 3, long_type = 4, rational_type = 5;

std::string little(std::uint32_t value, int size) {
  std::string bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes.substr(0, size);
}

/// An entry of a little-endian directory: its values as they are stored, in the entry or elsewhere.
struct Entry {
  std::uint16_t tag, type;
  std::uint32_t count;
  std::string value;
};

Entry shorts(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (const std::uint32_t value : values) bytes += little(value, 2);
  return {tag, short_type, static_cast<std::uint32_t>(values.size()), bytes};
}

Entry rationals(std::uint16_t tag, std::initializer_list<std::uint32_t> numerators) {
  std::string bytes;
  for (const std::uint32_t value : numerators) bytes += little(value, 4) + little(1, 4);
  return {tag, rational_type, static_cast<std::uint32_t>(numerators.size()), bytes};
}

Entry longs(std::uint16_t tag, const std::vector<std::uint32_t>& values) {
  std::string bytes;
  for (const std::uint32_t value : values) bytes += little(value, 4);
  return {tag, long_type, static_cast<std::uint32_t>(values.size()), bytes};
}

/// A block with IFD0 holding the orientation, and IFD1 an uncompressed thumbnail of the size in strips of grey bytes
/// of these sizes, each of so many rows but the last, with its layout and resolution and the further entries.
std::string block(QSize size, int photometric, const std::vector<std::uint32_t>& strips, std::uint32_t rows,
                  std::vector<Entry> entries) {
  constexpr std::uint32_t ifd1 = 8 + 18;
  entries.insert(entries.end(), {shorts(0x0100, {static_cast<std::uint32_t>(size.width())}),
                                 shorts(0x0101, {static_cast<std::uint32_t>(size.height())}), shorts(0x0102, {8, 8, 8}),
                                 shorts(0x0103, {1}), shorts(0x0106, {static_cast<std::uint32_t>(photometric)}),
                                 shorts(0x0115, {3}), shorts(0x0116, {rows}), longs(0x0117, strips),
                                 rationals(0x011a, {72}), rationals(0x011b, {72}), shorts(0x0128, {2})});
  // The strips lie behind the directory, and the longer values behind them.
  std::vector<std::uint32_t> offsets;
  std::uint32_t at = ifd1 + 2 + 12 * static_cast<std::uint32_t>(entries.size() + 1) + 4;
  for (const std::uint32_t strip : strips) {
    offsets.push_back(at);
    at += strip;
  }
  entries.push_back(longs(0x0111, offsets));
  std::ranges::sort(entries, {}, &Entry::tag);
  std::string directory = little(static_cast<std::uint32_t>(entries.size()), 2), data;
  for (const Entry& entry : entries) {
    std::string value = entry.value;
    if (value.size() > 4) {
      data += value;
      value = little(at, 4);
      at += static_cast<std::uint32_t>(entry.value.size());
    }
    directory += little(entry.tag, 2) + little(entry.type, 2) + little(entry.count, 4) + value +
                 std::string(4 - value.size(), '\0');
  }
  const std::string pixels(std::accumulate(strips.begin(), strips.end(), std::size_t{0}), '\x80');
  return std::string("II*\0", 4) + little(8, 4) + little(1, 2) + little(0x0112, 2) + little(short_type, 2) +
         little(1, 4) + little(1, 4) + little(ifd1, 4) + directory + little(0, 4) + pixels + data;
}

/// The thumbnail of a JPEG file's Exif block as libtiff decodes it: the block is a TIFF file whose first directory
/// is taken to be the thumbnail's.
QImage decoded(const std::string& path) {
  std::string tiff = exiftool(path, {"-b", "-EXIF"}).toStdString();
  const std::uint32_t ifd0 = qFromLittleEndian<quint32>(tiff.data() + 4);
  const std::uint32_t ifd1 =
      qFromLittleEndian<quint32>(tiff.data() + ifd0 + 2 + 12 * qFromLittleEndian<quint16>(tiff.data() + ifd0));
  qToLittleEndian(ifd1, tiff.data() + 4);
  const std::string name = path + ".thumbnail.tif";
  EXPECT_FALSE(velantor::replace_file(name, tiff));
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> file(TIFFOpen(name.c_str(), "r"), &TIFFClose);
  std::uint32_t width = 0, height = 0;
  if (!file || !TIFFGetField(file.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(file.get(), TIFFTAG_IMAGELENGTH, &height)) {
    return {};
  }
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
  if (!TIFFReadRGBAImageOriented(file.get(), width, height, reinterpret_cast<std::uint32_t*>(image.bits()),
                                 ORIENTATION_TOPLEFT, 0)) {
    return {};
  }
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace uncompressed

TEST_F(DocumentManagerTest, AnUncompressedThumbnailShowsTheEditAndKeepsItsDirectory) {
  using namespace uncompressed;
  struct Case {
    const char* name;
    QSize size;
    int photometric;
    std::vector<std::uint32_t> strips;
    std::uint32_t rows;  ///< To a strip.
    std::vector<Entry> entries;
    double tolerance = 4;  ///< Of the mean difference from the edit, in levels.
  };
  const Case cases[] = {
      {"rgb.jpg", {36, 24}, 2, {36 * 24 * 3}, 24, {}},
      // Two pixels a chroma sample across, as some cameras store them, in units of two Y, Cb and Cr.
      {"ycbcr-422.jpg", {36, 24}, 6, {18 * 24 * 4}, 24, {shorts(0x0212, {2, 1}), shorts(0x0213, {2})}},
      // In the range of video, with other weights, in strips of 10 rows.
      {"ycbcr-video.jpg",
       {36, 24},
       6,
       {18 * 5 * 6, 18 * 5 * 6, 18 * 2 * 6},
       10,
       {shorts(0x0212, {2, 2}),
        rationals(0x0214, {16, 235, 128, 240, 128, 240}),
        {0x0211, rational_type, 3,
         little(2126, 4) + little(10000, 4) + little(7152, 4) + little(10000, 4) + little(722, 4) + little(10000, 4)}}},
      // TIFF's default of two by two, of a size that is no multiple of it. Its units straddle the edges of the
      // quarters, where Cb and Cr are means of two colours.
      {"ycbcr-odd.jpg", {35, 23}, 6, {18 * 12 * 6}, 23, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = bytesOf(picture(c.name));
    appendJpegSegment(bytes, '\xe1',
                      std::string("Exif\0\0", 6) + block(c.size, c.photometric, c.strips, c.rows, c.entries));
    const std::string path = file(c.name, bytes);
    ASSERT_EQ(exiftool(path, {"-s3", "-IFD1:XResolution", "-IFD1:ImageWidth", "-Warning"}),
              "72\n" + QByteArray::number(c.size.width()) + "\n");
    const QJsonObject tags = metadataOf(path);
    const QImage grey = decoded(path);
    ASSERT_EQ(grey.size(), c.size);
    const QRgb neutral = grey.pixel(0, 0);
    ASSERT_TRUE(qRed(neutral) == qGreen(neutral) && qGreen(neutral) == qBlue(neutral) && qRed(neutral) > 100);

    ASSERT_TRUE(document_.loadImage(path));
    ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
    EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(tags).toJson().toStdString());
    EXPECT_EQ(exiftool(path, {"-s3", "-Warning"}), "");
    const QImage shown = decoded(path);
    ASSERT_EQ(shown.size(), c.size);
    EXPECT_EQ(look(shown), "CMYK");
    // The edit fitted in and centred on black, within what scaling, rounding and the chroma samples of a unit leave.
    QImage expected(c.size, QImage::Format_RGB888);
    expected.fill(Qt::black);
    const QImage fitted = inverted(quarters()).scaled(c.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&expected).drawImage((c.size.width() - fitted.width()) / 2, (c.size.height() - fitted.height()) / 2,
                                  fitted);
    EXPECT_LT(meanDifference(shown, expected), c.tolerance);
  }
}

TEST_F(DocumentManagerTest, AThumbnailDirectoryWithDamagedEntriesKeepsItsOtherTags) {
  const std::string thumbnail = picture("thumbnail.jpg", quarters().scaled(40, 30));
  struct Case {
    const char* name;
    std::uint16_t tag, type;  ///< Put in place of those of the length's entry.
    std::uint32_t count;
    QSize size;  ///< Of the thumbnail after OK; 0 x 0 for none.
  };
  const Case cases[] = {
      {"short.jpg", 0x0202, 3, 1, {40, 30}},       // A SHORT, which readers take.
      {"no-count.jpg", 0x0202, 4, 0, {160, 120}},  // Damaged: the old thumbnail cannot be read, a new one can.
      {"bad-type.jpg", 0x0202, 69, 1, {160, 120}},
      {"no-length.jpg", 0x0203, 4, 1, {0, 0}},  // Without a length, no thumbnail can be located.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = picture(c.name);
    exiftool(path, {"-ExifByteOrder=II", "-EXIF:Make=Pinhole", "-IFD1:Artist=Ann", "-IFD1:XResolution=300",
                    "-ThumbnailImage<=" + QString::fromStdString(thumbnail)});
    std::string bytes = bytesOf(path);
    const std::size_t tiff = bytes.find(std::string("Exif\0\0II", 8)) + 6;
    ASSERT_NE(tiff, std::string::npos + 6);
    const auto u16 = [&](std::size_t at) { return qFromLittleEndian<quint16>(bytes.data() + tiff + at); };
    const auto u32 = [&](std::size_t at) { return qFromLittleEndian<quint32>(bytes.data() + tiff + at); };
    const std::uint32_t ifd1 = u32(u32(4) + 2 + 12 * u16(u32(4)));
    std::size_t length = 0;
    for (std::size_t entry = ifd1 + 2; entry < ifd1 + 2 + 12 * u16(ifd1); entry += 12) {
      if (u16(entry) == 0x0202) length = tiff + entry;
    }
    ASSERT_NE(length, 0u);
    qToLittleEndian(c.tag, bytes.data() + length);
    qToLittleEndian(c.type, bytes.data() + length + 2);
    qToLittleEndian(c.count, bytes.data() + length + 4);
    file(c.name, bytes);
    const QJsonObject tags = withoutThumbnailData(metadataOf(path));
    ASSERT_EQ(exiftool(path, {"-s3", "-IFD1:Artist", "-IFD1:XResolution"}), "Ann\n300\n");

    ASSERT_TRUE(document_.loadImage(path));
    ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
    EXPECT_EQ(QJsonDocument(withoutThumbnailData(metadataOf(path))).toJson().toStdString(),
              QJsonDocument(tags).toJson().toStdString());
    const QImage shown = QImage::fromData(exiftool(path, {"-b", "-ThumbnailImage"}));
    EXPECT_EQ(shown.size(), c.size);
    if (!c.size.isEmpty()) {
      EXPECT_EQ(look(shown), "CMYK");
    }
  }
}

TEST_F(DocumentManagerTest, AValueInTheOldThumbnailStays) {
  // A damaged block: IFD0's Artist points into a comment of the thumbnail, which ends the block.
  const std::string name = "Ansel Adams";
  std::string thumbnail = bytesOf(picture("thumbnail.jpg", quarters().scaled(40, 30)));
  thumbnail.insert(2, jpegSegment('\xfe', name + '\0'));
  const std::string path = picture("camera.jpg");
  exiftool(path, {"-EXIF:Artist=" + QString::fromStdString(name),
                  "-ThumbnailImage<=" + QString::fromStdString(file("thumbnail.jpg", thumbnail))});
  std::string bytes = bytesOf(path);
  const std::size_t tiff = bytes.find(std::string("Exif\0\0", 6)) + 6, comment = bytes.rfind(name + '\0');
  const std::size_t value = bytes.find(std::string("\x01\x3b\0\x02\0\0\0\x0c", 8), tiff) + 8;
  ASSERT_TRUE(bytes.starts_with("\xff\xd8") && bytes[tiff] == 'M' && value < comment);
  qToBigEndian<quint32>(static_cast<quint32>(comment - tiff), bytes.data() + value);
  file("camera.jpg", bytes);
  ASSERT_EQ(exiftool(path, {"-s3", "-IFD0:Artist", "-Warning"}).toStdString(), name + "\n");

  ASSERT_TRUE(document_.loadImage(path));
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  EXPECT_EQ(exiftool(path, {"-s3", "-IFD0:Artist", "-Warning"}).toStdString(), name + "\n");
  EXPECT_EQ(look(QImage::fromData(exiftool(path, {"-b", "-ThumbnailImage"}))), "CMYK");
}

TEST_F(DocumentManagerTest, ATagWhoseValueSpansTheThumbnailDirectoryKeepsItAsItWas) {
  // As a camera writes it: a private tag of the Exif directory whose value runs on over the thumbnail's directory, so
  // that a new thumbnail's length written there would change the tag. Made of a long lens model, whose entry becomes
  // that tag and takes in the directory and its values, and in the second case the thumbnail's first bytes too.
  const std::string thumbnail = picture("thumbnail.jpg", quarters().scaled(40, 30));
  for (const std::uint32_t intoThumbnail : {0, 16}) {
    SCOPED_TRACE(intoThumbnail);
    const std::string path = picture("camera.jpg");
    exiftool(path, {"-ExifByteOrder=II", "-EXIF:Make=Pinhole", "-LensModel=" + QString(40, 'x'),
                    "-IFD1:XResolution=300", "-ThumbnailImage<=" + QString::fromStdString(thumbnail)});
    std::string bytes = bytesOf(path);
    const std::size_t tiff = bytes.find(std::string("Exif\0\0II", 8)) + 6;
    const auto u32 = [&](std::size_t at) { return qFromLittleEndian<quint32>(bytes.data() + tiff + at); };
    const std::size_t lens = bytes.find(std::string("\x34\xa4\x02\0\x29\0\0\0", 8), tiff) - tiff;
    const std::uint32_t ifd0 = u32(4), ifd1 = u32(ifd0 + 2 + 12 * qFromLittleEndian<quint16>(&bytes[tiff + ifd0]));
    const std::uint32_t value = u32(lens + 8),
                        data =
                            static_cast<std::uint32_t>(exiftool(path, {"-s3", "-ThumbnailOffset"}).trimmed().toUInt());
    ASSERT_TRUE(value < ifd1 && ifd1 < data);
    qToLittleEndian<quint16>(0xa42e, &bytes[tiff + lens]);
    qToLittleEndian<quint16>(7, &bytes[tiff + lens + 2]);  // UNDEFINED
    qToLittleEndian<quint32>(data + intoThumbnail - value, &bytes[tiff + lens + 4]);
    file("camera.jpg", bytes);
    const QByteArray block = exiftool(path, {"-b", "-EXIF"});
    const QStringList query{"-a", "-u", "-G1", "-s", "-EXIF:all", "-Warning"};
    const std::string tags = exiftool(path, query).toStdString();
    ASSERT_THAT(tags, testing::HasSubstr("[ExifIFD]       Exif_0xa42e"));

    ASSERT_TRUE(document_.loadImage(path));
    EXPECT_EQ(document_.refusal(), "");
    ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
    // No byte of the tag can change, nor so the directory: it stays with its old thumbnail.
    EXPECT_TRUE(exiftool(path, {"-b", "-EXIF"}) == block);
    EXPECT_EQ(exiftool(path, query).toStdString(), tags);
  }
}

}  // namespace

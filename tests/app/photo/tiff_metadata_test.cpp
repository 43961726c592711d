#include <tiffio.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/files.h"
#include "photo_test.h"
#include "support/exiftool.h"

using testing::HasSubstr;
using testing::Not;
using namespace std::string_literals;

namespace {

/// An entry of a TIFF directory, its value in the byte order of the file that it goes into.
struct Entry {
  std::uint16_t tag, type;
  std::uint32_t count;
  std::string value;
};

constexpr std::uint16_t byte_type = 1, ascii = 2, short_type = 3, long_type = 4, undefined = 7;

/// Numbers in a byte order.
std::string numbers(bool bigEndian, std::size_t size, std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (const std::uint32_t value : values) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
      bytes += static_cast<char>((value >> shift) & 0xff);
    }
  }
  return bytes;
}

Entry shorts(bool bigEndian, std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
  return {tag, short_type, static_cast<std::uint32_t>(values.size()), numbers(bigEndian, 2, values)};
}

Entry text(std::uint16_t tag, const std::string& value) {
  return {tag, ascii, static_cast<std::uint32_t>(value.size() + 1), value + '\0'};
}

/// `quarters()` as an uncompressed RGB TIFF file, laid out here byte by byte, so that every type, count and offset is
/// as given: its first directory has the entries, and an Exif directory has `exif` where that has any.
std::string tiffFile(bool bigEndian, std::vector<Entry> entries, std::vector<Entry> exif = {}) {
  const QImage pixels = quarters();
  const auto pixelBytes = static_cast<std::uint32_t>(3 * pixels.width() * pixels.height());
  std::string file = bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
  file += std::string(4, '\0');
  for (int y = 0; y < pixels.height(); ++y) file.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), 48 * 3);
  const auto put = [&](std::vector<Entry> directory) {
    std::ranges::stable_sort(directory, {}, &Entry::tag);
    std::string table = numbers(bigEndian, 2, {static_cast<std::uint32_t>(directory.size())});
    for (Entry& entry : directory) {
      if (entry.value.size() > 4) {
        if (file.size() % 2) file += '\0';
        const auto at = static_cast<std::uint32_t>(file.size());
        file += entry.value;
        entry.value = numbers(bigEndian, 4, {at});
      }
      table += numbers(bigEndian, 2, {entry.tag}) + numbers(bigEndian, 2, {entry.type}) +
               numbers(bigEndian, 4, {entry.count}) + entry.value + std::string(4 - entry.value.size(), '\0');
    }
    if (file.size() % 2) file += '\0';
    const auto at = static_cast<std::uint32_t>(file.size());
    file += table + std::string(4, '\0');
    return at;
  };
  if (!exif.empty()) entries.push_back({0x8769, long_type, 1, numbers(bigEndian, 4, {put(exif)})});
  entries.insert(entries.end(), {{256, short_type, 1, numbers(bigEndian, 2, {48})},
                                 {257, short_type, 1, numbers(bigEndian, 2, {32})},
                                 shorts(bigEndian, 258, {8, 8, 8}),
                                 {259, short_type, 1, numbers(bigEndian, 2, {1})},
                                 {262, short_type, 1, numbers(bigEndian, 2, {2})},
                                 {273, long_type, 1, numbers(bigEndian, 4, {8})},
                                 {277, short_type, 1, numbers(bigEndian, 2, {3})},
                                 {278, short_type, 1, numbers(bigEndian, 2, {32})},
                                 {279, long_type, 1, numbers(bigEndian, 4, {pixelBytes})},
                                 {284, short_type, 1, numbers(bigEndian, 2, {1})}});
  const std::uint32_t first = put(entries);
  file.replace(4, 4, numbers(bigEndian, 4, {first}));
  return file;
}

/// An IPTC record 2 dataset.
std::string dataset(std::uint8_t number, const std::string& value) {
  return std::string{'\x1c', '\x02', static_cast<char>(number), static_cast<char>(value.size() >> 8),
                     static_cast<char>(value.size() & 0xff)} +
         value;
}

/// A Photoshop resource block without a name.
std::string resource(std::uint16_t id, const std::string& data) {
  std::string block = "8BIM" + numbers(true, 2, {id}) + std::string(2, '\0') +
                      numbers(true, 4, {static_cast<std::uint32_t>(data.size())}) + data;
  if (block.size() % 2) block += '\0';
  return block;
}

constexpr std::uint16_t iptc_tag = 33723, photoshop_tag = 34377;
constexpr std::uint16_t iptc_resource = 0x0404, digest_resource = 0x0425;

const std::string version = dataset(0x00, std::string("\0\x04", 2));
const std::string whole_iptc = version + dataset(0x5a, "Lyon") + dataset(0x50, "Ann") + dataset(0x19, "one") +
                               dataset(0x19, "two") + dataset(0x69, "Dusk") + dataset(0x74, "(c) Ann");
const std::string short_iptc = version + dataset(0x19, "one");  // Of an odd length, which a LONG would pad.

/// What ExifTool reads of IPTC and Photoshop's resources, every copy apart, and what it finds wrong with the file.
QByteArray iptcOf(const std::string& path) {
  return exiftool(path, {"-a", "-G1", "-s", "-IPTC:all", "-Photoshop:all", "-Warning", "-Validate"});
}

/// The IPTC tag and the Photoshop resources as they are stored: their types, counts and bytes, as ExifTool dumps them.
std::string storedBlocks(const std::string& path) {
  std::string blocks;
  bool inBlock = false;
  for (const QByteArray& line : exiftool(path, {"-v4", "-IFD0:all"}).split('\n')) {
    if (line.contains("- Tag 0x")) inBlock = line.contains("Tag 0x83bb") || line.contains("Tag 0x8649");
    // The dump's lines begin with the offset of the bytes, which may move.
    if (inBlock)
      blocks += line.contains("- Tag 0x") ? line.toStdString() : line.mid(line.indexOf(':') + 1).toStdString();
    if (inBlock) blocks += '\n';
  }
  return blocks;
}

}  // namespace

TEST_F(DocumentManagerTest, EachIptcBlockOfATiffStaysWhereItStoodByteForByte) {
  const std::string digest =
      QCryptographicHash::hash(QByteArray::fromStdString(short_iptc), QCryptographicHash::Md5).toStdString();
  struct Case {
    const char* name;
    bool bigEndian;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      // As a converter writes one from a camera's JPEG file: a short copy in the tag, the whole in the resources.
      {"two copies.tif",
       false,
       {{iptc_tag, undefined, static_cast<std::uint32_t>(short_iptc.size()), short_iptc},
        {photoshop_tag, byte_type, 0, resource(iptc_resource, whole_iptc)}}},
      // Only in the tag, with a digest of it among the resources, which must still match.
      {"digest.tif",
       false,
       {{iptc_tag, undefined, static_cast<std::uint32_t>(short_iptc.size()), short_iptc},
        {photoshop_tag, undefined, 0, resource(digest_resource, digest)}}},
      // As LONGs in a big-endian file, which a writer that decodes the numbers would swap.
      {"big-endian.tif",
       true,
       {{iptc_tag, long_type, static_cast<std::uint32_t>(whole_iptc.size() / 4 + 1),
         whole_iptc + std::string(4 - whole_iptc.size() % 4, '\0')}}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    for (Entry& entry : c.entries) {
      if (entry.count == 0) entry.count = static_cast<std::uint32_t>(entry.value.size());
    }
    c.entries.push_back(text(315, "Ann"));
    const std::string path = file(c.name, tiffFile(c.bigEndian, c.entries));
    const QByteArray iptc = iptcOf(path);
    const std::string stored = storedBlocks(path);
    ASSERT_THAT(iptc.toStdString(), HasSubstr("Keywords")) << iptc.toStdString();
    ASSERT_FALSE(iptc.contains("not current")) << iptc.toStdString();

    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(iptcOf(path).toStdString(), iptc.toStdString());
    EXPECT_EQ(storedBlocks(path), stored);
    EXPECT_EQ(exiftool(path, {"-s3", "-Artist"}), "Ann\n");
  }
}

namespace {

/// A maker note with a TIFF header of its own, from which its offsets count: the bit depths of the picture, and the
/// directories of the preview, whose data lies in the note, and of the scan. A preview without data has a directory of
/// no entries, as a program that takes the preview out leaves it, and so may the scan.
std::string selfContainedMakerNote(const std::string& preview = "\xff\xd8\xff\xd9", bool emptyScan = false) {
  const auto entry = [](std::uint16_t tag, std::uint16_t type, std::uint32_t count, const std::string& value) {
    return numbers(true, 2, {tag}) + numbers(true, 2, {type}) + numbers(true, 4, {count}) + value;
  };
  const auto directory = [](std::vector<std::string> entries) {
    std::string table = numbers(true, 2, {static_cast<std::uint32_t>(entries.size())});
    for (const std::string& one : entries) table += one;
    return table + std::string(4, '\0');
  };
  // From the note's own header: a directory of three entries at 8, the bit depths at 50, the preview's directory at
  // 58, then its data and the scan's directory.
  constexpr std::uint32_t depths_at = 50, preview_at = 58;
  const std::uint32_t dataAt = preview_at + (preview.empty() ? 6 : 30);
  const auto scanAt = static_cast<std::uint32_t>(dataAt + preview.size() + preview.size() % 2);
  std::string note =
      std::string("MM\0*\0\0\0\x08", 8) + directory({entry(0x0011, long_type, 1, numbers(true, 4, {preview_at})),
                                                     entry(0x0e10, long_type, 1, numbers(true, 4, {scanAt})),
                                                     entry(0x0e22, short_type, 4, numbers(true, 4, {depths_at}))});
  note += numbers(true, 2, {8, 8, 8, 0});
  if (preview.empty()) {
    note += directory({});
  } else {
    note += directory({entry(0x0201, long_type, 1, numbers(true, 4, {dataAt})),
                       entry(0x0202, long_type, 1, numbers(true, 4, {static_cast<std::uint32_t>(preview.size())}))});
  }
  note += preview + std::string(preview.size() % 2, '\0');
  note += emptyScan ? directory({}) : directory({entry(0x0002, ascii, 4, std::string("Neg\0", 4))});
  return std::string("Nikon\0\x02\x10\0\0", 10) + note;
}

/// What ExifTool reads of the maker note, and what it finds wrong with the file. Where the preview lies in the file
/// moves with the note; the preview itself is read too.
QByteArray makerNoteOf(const std::string& path) {
  return exiftool(path, {"-a", "-G1", "-s", "-MakerNotes:all", "--PreviewImageStart", "-Warning"}) +
         exiftool(path, {"-b", "-PreviewImage"}).toHex();
}

}  // namespace

namespace {

constexpr std::uint16_t rational = 5, ifd_type = 13;

/// A directory of a maker note, little-endian: each entry's value is 4 bytes, inline or an offset.
std::string noteDirectory(const std::vector<Entry>& entries) {
  std::string table = numbers(false, 2, {static_cast<std::uint32_t>(entries.size())});
  for (const Entry& entry : entries) {
    table += numbers(false, 2, {entry.tag}) + numbers(false, 2, {entry.type}) + numbers(false, 4, {entry.count}) +
             entry.value;
  }
  return table + std::string(4, '\0');
}

/// The file with each placeholder of four bytes replaced by the offset, from the file's header, of the bytes that
/// follow a mark.
std::string withOffsets(std::string bytes, const std::vector<std::pair<std::string, std::string>>& placeholders) {
  for (const auto& [placeholder, mark] : placeholders) {
    const std::size_t target = bytes.find(mark);
    EXPECT_NE(target, std::string::npos) << mark;
    bytes.replace(bytes.find(placeholder), 4, numbers(false, 4, {static_cast<std::uint32_t>(target + mark.size())}));
  }
  return bytes;
}

}  // namespace

TEST_F(DocumentManagerTest, AMakerNoteStaysWhereItStoodWithAllThatItsEntriesReach) {
  const std::string nikon = selfContainedMakerNote();
  QBuffer encoded;
  ASSERT_TRUE(quarters().scaled(64, 43).save(&encoded, "JPG"));
  const std::string jpegPreview = encoded.data().toStdString();
  const std::string name = "Canon EOS Model";
  // Offsets from the file's header: its digital zoom within the note, its equipment's directory and serial number
  // outside it.
  const std::string olympus = "OLYMP\0\x01\0"s +
                              noteDirectory({{0x0204, rational, 1, "@@Z@"}, {0x2010, ifd_type, 1, "@@E@"}}) + "zoom" +
                              numbers(false, 4, {3154, 10000});
  const std::string equipment = "equipment" + noteDirectory({{0x0101, ascii, 10, "@@S@"}}) + "serial" + "BH1234567\0"s;
  struct Case {
    const char* name;
    std::vector<Entry> image;
    std::string note;
    std::uint32_t count;  ///< Of the note's entry, which may end before what its directories hold.
    std::vector<std::pair<std::string, std::string>> offsets;
    const char* expected;  ///< That ExifTool reads of the note.
  };
  const Case cases[] = {
      {"own header.tif", {text(271, "NIKON CORPORATION"), text(272, "NIKON D1")}, nikon, 0, {}, "FilmType"},
      // As Capture NX writes one: the entry's count ends in the bit depths, before the preview's and the scan's
      // directories.
      {"capture.tif", {text(271, "NIKON CORPORATION"), text(272, "NIKON D1")}, nikon, 64, {}, "8 8 8 0"},
      // As Capture NX 2 writes one: the directories of a JPEG preview and of no scan just after the entry's count.
      {"capture nx 2.tif",
       {text(271, "NIKON CORPORATION"), text(272, "NIKON D300")},
       selfContainedMakerNote(jpegPreview, true),
       68,
       {},
       "PreviewImageLength"},
      // As a program that takes the camera's preview out leaves one.
      {"no preview.tif",
       {text(271, "NIKON CORPORATION"), text(272, "NIKON D70")},
       selfContainedMakerNote("", true),
       0,
       {},
       "[Nikon]"},
      // From the file's header, to a name outside the note, where nothing else will stand.
      {"canon.tif",
       {text(271, "Canon"), {0x9999, undefined, 21, "model" + name + '\0'}},
       noteDirectory({{0x0006, ascii, 16, "@@@@"}}),
       0,
       {{"@@@@", "model"}},
       "Canon EOS Model"},
      {"olympus.tif",
       {text(271, "OLYMPUS IMAGING CORP."),
        {0x9998, undefined, static_cast<std::uint32_t>(equipment.size()), equipment}},
       olympus,
       0,
       {{"@@Z@", "zoom"}, {"@@E@", "equipment"}, {"@@S@", "serial"}},
       "0.3154"},
      // Six bytes of text hold no offsets.
      {"text.tif", {text(271, "Maker")}, "abcdef", 0, {}, "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto count = c.count ? c.count : static_cast<std::uint32_t>(c.note.size());
    const std::string path = file(
        c.name,
        withOffsets(tiffFile(false, c.image, {{0x927c, undefined, count, c.note}, text(0x9003, "2024:05:01 10:00:00")}),
                    c.offsets));
    const QByteArray before = makerNoteOf(path) + exiftool(path, {"-a", "-G1", "-s", "-MakerNoteUnknownText"});
    ASSERT_THAT(before.toStdString(), HasSubstr(c.expected));
    ASSERT_FALSE(before.contains("Bad")) << before.toStdString();
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ((makerNoteOf(path) + exiftool(path, {"-a", "-G1", "-s", "-MakerNoteUnknownText"})).toStdString(),
              before.toStdString());
    EXPECT_EQ(exiftool(path, {"-s3", "-DateTimeOriginal"}), "2024:05:01 10:00:00\n");
  }
}

TEST_F(DocumentManagerTest, AMakerNoteWhoseCountRunsPastItsEndInTheFilesOrderStaysAsItWas) {
  // As a program that saved a Canon photograph again left it: one entry, its count in the other byte order, which in
  // the file's reaches 256 entries past the note, into a private block of the first directory that looks like entries.
  const std::string note = std::string("\0\1", 2) + numbers(false, 2, {0x0002, short_type}) +
                           numbers(false, 4, {0, 0}) + std::string(4, '\0');
  std::string entries;
  for (std::uint32_t i = 0; i < 400; ++i) entries += numbers(false, 2, {i + 1, short_type}) + numbers(false, 4, {1, i});
  const std::string path =
      file("resaved.tif", tiffFile(false,
                                   {text(271, "Canon"),
                                    text(272, "Canon EOS 350D DIGITAL"),
                                    {0x9999, undefined, static_cast<std::uint32_t>(entries.size()), entries}},
                                   {{0x927c, undefined, static_cast<std::uint32_t>(note.size()), note},
                                    text(0x9003, "2024:05:01 10:00:00")}));
  const std::string before = metadataText(path);
  const QByteArray notes = makerNoteOf(path);
  ASSERT_THAT(exiftool(path, {"-v3"}).toStdString(), HasSubstr("MakerNoteCanon"));
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_EQ(metadataText(path), before);
  EXPECT_EQ(makerNoteOf(path).toStdString(), notes.toStdString());
  EXPECT_NE(bytesOf(path).find(note), std::string::npos);
}

TEST_F(DocumentManagerTest, AMakerNoteWhoseEntriesCannotBeFollowedOrReachTheHeaderIsRefusedAtLoad) {
  // A directory outside the note that points to itself.
  const std::string loop = "loop" + noteDirectory({{0x0101, ifd_type, 1, "@@L@"}});
  struct Case {
    const char* name;
    std::string note;
    std::vector<std::pair<std::string, std::string>> offsets;
    const char* reason;
  };
  const Case cases[] = {
      {"past the end.tif",
       noteDirectory({{0x0006, ascii, 16, numbers(false, 4, {0x7fff0000})}}),
       {},
       "Canon's maker notes in the Exif data point, in their tag 0x0006, to data that is not in the file, or that "
       "cannot be followed"},
      {"loop.tif",
       noteDirectory({{0x0001, ifd_type, 1, "@@N@"}}),
       {{"@@N@", "loop"}, {"@@L@", "loop"}},
       "point, in their tag 0x0001, at its tag 0x0101, to data that is not in the file, or that cannot be followed"},
      {"header.tif",
       noteDirectory({{0x0006, ascii, 16, numbers(false, 4, {0})}}),
       {},
       "Canon's maker notes in the Exif data reach into the file's header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(
        c.name,
        withOffsets(
            tiffFile(false, {text(271, "Canon"), {0x9999, undefined, static_cast<std::uint32_t>(loop.size()), loop}},
                     {{0x927c, undefined, static_cast<std::uint32_t>(c.note.size()), c.note}}),
            c.offsets));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, c.reason);
  }
}

TEST_F(DocumentManagerTest, AnUnknownTypeIsRefusedAtLoadButNotInATagOfTheOldPixels) {
  const Entry unknown{0x9999, 69, 1, "abcd"};
  const std::string refused = file("unknown.tif", tiffFile(false, {unknown, text(315, "Ann")}));
  ASSERT_THAT(exiftool(refused, {"-Warning"}).toStdString(), HasSubstr("Bad format (69)"));
  ASSERT_TRUE(document_.loadImage(refused)) << document_.lastError();
  expectRefusal(refused, "The file's Exif data holds tags of a type that Velantor does not know");

  // The README names these as left out, of whatever type.
  const Entry blackWhite{0x0214, long_type, 6, numbers(false, 4, {0, 255, 128, 255, 128, 255})};
  for (const Entry& left : {Entry{297, 69, 1, "abcd"}, blackWhite}) {
    SCOPED_TRACE(left.tag);
    const std::string path = file("left out.tif", tiffFile(false, {left, text(315, "Ann")}));
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(exiftool(path, {"-s3", "-Artist", "-Warning", "-ReferenceBlackWhite"}).toStdString(), "Ann\n");
  }
}

TEST_F(DocumentManagerTest, ExifDataThatReadersCannotReadWholeIsRefusedAtLoadAsDamaged) {
  // Exif's directories of a file laid out byte by byte: "@@@@" becomes the offset of what follows the file.
  const auto behind = [](std::string bytes, const std::string& appended) {
    if (bytes.size() % 2) bytes += '\0';
    bytes.replace(bytes.find("@@@@"), 4, numbers(false, 4, {static_cast<std::uint32_t>(bytes.size())}));
    return bytes + appended;
  };
  const std::string pastTheEnd = numbers(false, 4, {0x7fff0000});
  const Entry artist = text(315, "Ann");
  struct Case {
    const char* name;
    std::string bytes;
    const char* warning;  ///< ExifTool's.
  };
  const Case cases[] = {
      // Exiv2 reads them as empty, and OK wrote them so.
      {"make and model past the end.tif",
       tiffFile(false, {{271, ascii, 20, pastTheEnd}, {272, ascii, 20, pastTheEnd}, artist}), "Error reading value"},
      {"a date past the end.tif", tiffFile(false, {artist}, {{0x9003, ascii, 20, pastTheEnd}}), "Error reading value"},
      {"a tag of no type.tif", tiffFile(false, {{0x013c, 0, 1, "abcd"}, artist}), "Bad format (0)"},
      // An Exif directory of 5 entries, of which the file holds one.
      {"a short exif directory.tif",
       behind(tiffFile(false, {{0x8769, long_type, 1, "@@@@"}, artist}),
              numbers(false, 2, {5}) + numbers(false, 2, {0x9003, ascii}) + numbers(false, 4, {4}) + "Now\0"s),
       "Bad ExifIFD directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name, c.bytes);
    const QByteArray warnings = exiftool(path, {"-a", "-Warning"}) + exiftool(path, {"-a", "-Warning", "-Validate"});
    ASSERT_THAT(warnings.toStdString(), HasSubstr(c.warning));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "The file's Exif data is damaged, and would be lost.");
    EXPECT_THAT(document_.refusal(), Not(HasSubstr("of a type that Velantor does not know")));
  }
}

TEST_F(DocumentManagerTest, ATagStatedTwiceWithTwoValuesIsRefusedAtLoad) {
  // Readers differ on which holds: libtiff and Exiv2 take the first, others the last, or show both.
  struct Case {
    const char* name;
    std::vector<Entry> image, exif;
    const char* key;
  };
  const Case cases[] = {
      {"orientation.tif",
       {shorts(false, 274, {6}), shorts(false, 274, {3}), text(315, "Ann")},
       {},
       "Image.Orientation"},
      {"of two types.tif",
       {text(305, "Writer 1.0"), shorts(false, 305, {7}), text(0x9999, "own")},
       {},
       "Image.Software"},
      {"in the exif directory.tif",
       {text(315, "Ann")},
       {shorts(false, 0xa217, {2}), shorts(false, 0xa217, {3})},
       "Photo.SensingMethod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name, tiffFile(false, c.image, c.exif));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "The file states two values for its Exif tag "s + c.key +
                            ", and programs differ on which of them holds, so OK cannot keep what each of them reads.");
  }
}

TEST_F(DocumentManagerTest, ATagThatPointsToADirectoryOfItsOwnIsRefused) {
  // A private directory with a text, behind the rest of the file, which the new pixels would move away from.
  std::string bytes = tiffFile(false, {{0xc7a0, 13, 1, "@@@@"}, text(315, "Ann")});
  if (bytes.size() % 2) bytes += '\0';
  const auto at = static_cast<std::uint32_t>(bytes.size());
  bytes.replace(bytes.find("@@@@"), 4, numbers(false, 4, {at}));
  bytes += numbers(false, 2, {1}) + numbers(false, 2, {0x010e}) + numbers(false, 2, {ascii}) + numbers(false, 4, {4}) +
           std::string("Own\0", 4) + std::string(4, '\0');
  const std::string path = file("private.tif", bytes);
  ASSERT_THAT(exiftool(path, {"-v3"}).toStdString(), HasSubstr("ifd[1]"));
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  expectRefusal(path, "tags that point to another program's own data in the file");
}

TEST_F(DocumentManagerTest, ATiffWithAFurtherPictureInItsSubIfdsIsRefusedAtLoadAndOneWithASmallerOneIsNot) {
  // A grey picture over the first rows of the pixels, in a directory of its own that the first points to.
  const auto withSubPicture = [](int width, int height) {
    std::string bytes = tiffFile(false, {{0x014a, long_type, 1, "@@@@"}, text(315, "Ann")});
    if (bytes.size() % 2) bytes += '\0';
    const auto at = static_cast<std::uint32_t>(bytes.size());
    bytes.replace(bytes.find("@@@@"), 4, numbers(false, 4, {at}));
    const auto size = static_cast<std::uint32_t>(width * height);
    const std::uint32_t values[][2] = {{256, static_cast<std::uint32_t>(width)},
                                       {257, static_cast<std::uint32_t>(height)},
                                       {258, 8},
                                       {262, 1},
                                       {273, 8},
                                       {277, 1},
                                       {279, size}};
    bytes += numbers(false, 2, {std::size(values)});
    for (const auto& [tag, value] : values) {
      bytes += numbers(false, 2, {tag}) + numbers(false, 2, {long_type}) + numbers(false, 4, {1, value});
    }
    return bytes + std::string(4, '\0');
  };
  const std::string full = file("full.tif", withSubPicture(48, 32));
  ASSERT_THAT(exiftool(full, {"-a", "-G1", "-s", "-ImageWidth"}).toStdString(), HasSubstr("[SubIFD]"));
  EXPECT_FALSE(document_.loadImage(full));
  EXPECT_THAT(document_.lastError(), HasSubstr("several pictures"));

  const std::string preview = file("preview.tif", withSubPicture(16, 8));
  ASSERT_TRUE(loadAndSave(preview)) << document_.lastError();
  EXPECT_EQ(exiftool(preview, {"-a", "-s3", "-ImageSize", "-Artist"}), "48 32\nAnn\n");
}

TEST_F(DocumentManagerTest, AnExifDirectoryThatAnotherOfExifsDirectoriesPointsToGoesOverWhereExifPutsIt) {
  // A directory of two entries behind the file, which each "@@@@" points to.
  const auto withDirectory = [](std::vector<Entry> first, std::vector<Entry> exif, const Entry& a, const Entry& b) {
    std::string bytes = tiffFile(false, std::move(first), std::move(exif));
    if (bytes.size() % 2) bytes += '\0';
    const std::string at = numbers(false, 4, {static_cast<std::uint32_t>(bytes.size())});
    for (std::size_t pointer; (pointer = bytes.find("@@@@")) != std::string::npos;) bytes.replace(pointer, 4, at);
    bytes += numbers(false, 2, {2});
    for (const Entry& entry : {a, b}) {
      bytes += numbers(false, 2, {entry.tag, entry.type}) + numbers(false, 4, {entry.count}) + entry.value;
    }
    return bytes + std::string(4, '\0');
  };
  const Entry index = text(0x0001, "R98"), version{0x0002, undefined, 4, "0100"};
  const Entry gpsVersion{0x0000, byte_type, 4, std::string("\2\3\0\0", 4)}, north = text(0x0001, "N");
  const Entry artist = text(315, "Ann"), taken = text(0x9003, "2024:05:01 10:00:00");
  // As some writers put them: the Interop directory's pointer in the first directory, of either type that an offset
  // takes, rather than in the Exif directory, which the file may have or not; the GPS directory's in the Exif
  // directory rather than in the first.
  const std::pair<const char*, std::string> cases[] = {
      {"interop.tif", withDirectory({{0xa005, long_type, 1, "@@@@"}, artist}, {}, index, version)},
      {"interop of ifd type.tif", withDirectory({{0xa005, 13, 1, "@@@@"}, artist}, {}, index, version)},
      {"interop beside exif.tif", withDirectory({{0xa005, long_type, 1, "@@@@"}, artist}, {taken}, index, version)},
      {"gps.tif", withDirectory({artist}, {taken, {0x8825, long_type, 1, "@@@@"}}, gpsVersion, north)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(name, bytes);
    const std::string before = metadataText(path);
    ASSERT_THAT(before, testing::AnyOf(HasSubstr("\"InteropIFD:InteropIndex\": \"R98\""),
                                       HasSubstr("\"GPS:GPSLatitudeRef\": \"N\"")));
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(metadataText(path), before);
  }

  // Where the Exif directory points to it too, readers show it twice, and a file holds it once.
  const std::string both = file("both.tif", withDirectory({{0xa005, long_type, 1, "@@@@"}, artist},
                                                          {taken, {0xa005, long_type, 1, "@@@@"}}, index, version));
  ASSERT_EQ(exiftool(both, {"-a", "-s3", "-InteropIndex"}).toStdString(), "R98\nR98\n");
  ASSERT_TRUE(document_.loadImage(both)) << document_.lastError();
  expectRefusal(both, "The file holds two Interop directories");
}

TEST_F(DocumentManagerTest, EveryPointerOfTheNewFilePointsAtTheDirectoryThatItNamesOrIsNotWritten) {
  // A directory of no entries behind the file, which "@@@@" points to.
  const auto withEmptyDirectory = [](std::vector<Entry> first, std::vector<Entry> exif) {
    std::string bytes = tiffFile(false, std::move(first), std::move(exif));
    if (bytes.size() % 2) bytes += '\0';
    bytes.replace(bytes.find("@@@@"), 4, numbers(false, 4, {static_cast<std::uint32_t>(bytes.size())}));
    return bytes + std::string(6, '\0');
  };
  const Entry artist = text(315, "Ann"), taken = text(0x9003, "2024:05:01 10:00:00");
  const std::pair<const char*, std::string> cases[] = {
      {"only interop.tif", withEmptyDirectory({artist}, {{0xa005, long_type, 1, "@@@@"}})},
      {"empty interop.tif", withEmptyDirectory({artist}, {taken, {0xa005, long_type, 1, "@@@@"}})},
      {"empty gps.tif", withEmptyDirectory({artist, {0x8825, long_type, 1, "@@@@"}}, {taken})},
      {"only gps.tif", withEmptyDirectory({artist, {0x8825, long_type, 1, "@@@@"}}, {})},
      {"empty exif.tif", withEmptyDirectory({artist, {0x8769, long_type, 1, "@@@@"}}, {})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(name, bytes);
    const std::string before = metadataText(path);
    ASSERT_THAT(exiftool(path, {"-Warning", "-Validate"}).toStdString(), Not(HasSubstr("Bad")));
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_THAT(exiftool(path, {"-a", "-Warning", "-Validate"}).toStdString(), Not(HasSubstr("Bad")));
    EXPECT_EQ(metadataText(path), before);
  }
}

#include <QColorSpace>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <functional>
#include <opencv2/imgcodecs.hpp>

#include "base/files.h"
#include "photo_test.h"
#include "support/exiftool.h"

namespace {

using testing::HasSubstr;
using namespace std::string_literals;

/// Every tag that ExifTool reads, each copy of a repeated one under its own name, but those of the file and its
/// encoding. ExifTool files comments and previews under the file too.
QJsonObject everyTag(const std::string& path) {
  QJsonObject tags = QJsonDocument::fromJson(exiftool(path, {"-j", "-G1:4", "-a"})).array().at(0).toObject();
  for (const QString& key : tags.keys()) {
    static const QStringList new_with_the_picture{"SourceFile", "ExifTool", "System", "File", "Composite"};
    static const QStringList metadata_of_the_file{"Comment", "PreviewImage"};
    if (new_with_the_picture.contains(key.section(':', 0, 0)) && !metadata_of_the_file.contains(key.section(':', -1))) {
      tags.remove(key);
    }
  }
  return tags;
}

std::string text(const QJsonObject& tags) { return QJsonDocument(tags).toJson().toStdString(); }

std::string u16(std::size_t value) { return {char(value >> 8), char(value & 0xff)}; }
std::string u32(std::size_t value) { return u16(value >> 16) + u16(value & 0xffff); }

std::size_t segmentAt(const std::string& file, const std::string& start) {
  const std::size_t at = file.find(start);
  EXPECT_NE(at, std::string::npos) << start;
  return at;
}

std::size_t segmentLength(const std::string& file, std::size_t at) {
  return 2 + qFromBigEndian<quint16>(&file[at + 2]);
}

/// Moves the part of the Exif data from `split` on into a segment of its own, as ExifTool writes a long block.
void splitExif(std::string& file, std::size_t split) {
  const std::size_t at = segmentAt(file, "\xff\xe1"s);
  const std::string exif = file.substr(at + 4, segmentLength(file, at) - 4);
  ASSERT_TRUE(exif.starts_with("Exif\0\0"s) && exif.size() > 6 + split);
  file.replace(
      at, 4 + exif.size(),
      jpegSegment('\xe1', exif.substr(0, 6 + split)) + jpegSegment('\xe1', "Exif\0\0"s + exif.substr(6 + split)));
}

/// An Exif APP1 segment of ExifTool's, moved from in front of the picture to after its first scan.
void moveExifBehindTheFirstScan(std::string& file) {
  const std::size_t at = segmentAt(file, "\xff\xe1"s);
  const std::string exif = file.substr(at, segmentLength(file, at));
  file.erase(at, exif.size());
  // In the data of a scan an 0xff is followed only by 0 or a restart marker, so these are the next tables or scan.
  const std::size_t data = segmentAt(file, "\xff\xda"s) + 4;
  const std::size_t next = std::min(file.find("\xff\xc4"s, data), file.find("\xff\xda"s, data));
  ASSERT_NE(next, std::string::npos);
  file.insert(next, exif);
}

/// The IPTC data sets of keywords, a by-line and a headline.
const std::string iptc = "\x1c\x02\x19\0\x03one"s + "\x1c\x02\x50\0\x03"s + "Ann" + "\x1c\x02\x69\0\x04"s + "Dusk";

/// A concatenation trailer of one IPTC entry, which gives the offsets of its parts from the start of the file.
std::string afcpTrailer(std::size_t start) {
  const std::string header = "AXS!\0\x01\0\x01\0\0\0\0"s;
  const std::string entry = "IPTC" + u32(iptc.size()) + u32(start + header.size() + 12);
  return header + entry + iptc + "AXS!" + u32(start) + u32(0);
}

std::string fotoStationTrailer() { return iptc + u16(1) + u32(iptc.size() + 10) + "\xa1\xb2\xc3\xd4"; }

/// Tagged, in colour class 3.
std::string photoMechanicTrailer() {
  const std::string records = "\x1c\x02\xdd\0\x04"s + u32(1) + "\x1c\x02\xde\0\x04"s + u32(3);
  return records + u32(records.size()) + "cbipcbbl";
}

void insertBeforeTables(std::string& file, const std::string& segments) {
  file.insert(segmentAt(file, "\xff\xdb"s), segments);
}

/// Segments of makers and applications that ExifTool reads, and one that nothing reads.
const std::string makers_segments =
    jpegSegment('\xea', "UNICODE\0"s + std::string("\0H\0e\0l\0l\0o", 10)) +
    jpegSegment('\xec', "[picture info]\r\nTimeDate=966600000\r\nShutter=4000\r\nFNumber=F5.6\r\nType=DC-5000\r\n") +
    jpegSegment('\xe9', "Media Jukebox\0\0\0\0\0<MJMD><Name>Dusk</Name><Album>Lake</Album></MJMD>"s) +
    jpegSegment('\xe4', "Unknown kind\0 of maker data"s);

/// The colour transform of an Adobe encoding and the quality of another program's, which describe the old encoding,
/// and a preview of the old picture over two segments, as cameras write it.
const std::string preview = "\xff\xd8\xff\xdb\0\x43"s + std::string(80, '\x01') + "\xff\xd9";
const std::string encoding_segments = jpegSegment('\xee', "Adobe\0\x64\0\0\0\0\x01"s) + jpegSegment('\xef', "Q 80") +
                                      jpegSegment('\xe2', preview.substr(0, 40)) +
                                      jpegSegment('\xe2', preview.substr(40));

struct StructureCase {
  std::string name;
  QStringList tags;
  std::function<void(std::string&)> change = [](std::string&) {};
  QStringList dropped = {};  ///< The ExifTool groups that are left out as tied to the old encoding.
  std::string refusal = {};  ///< Why OK refuses; empty where it keeps all.
  bool progressive = false;
};

void PrintTo(const StructureCase& structureCase, std::ostream* out) { *out << structureCase.name; }

class JpegStructureTest : public DocumentManagerTest, public testing::WithParamInterface<StructureCase> {};

const StructureCase structure_cases[] = {
    {"exif over two segments by exiftool",
     {"-EXIF:ImageDescription=" + QString(70'000, 'd'), "-EXIF:Artist=Ann", "-GPSLatitude=48.5"}},
    {"exif split early",
     {"-EXIF:ImageDescription=Dusk over the lake", "-EXIF:Artist=Ann", "-EXIF:Make=Pinhole", "-GPSLatitude=48.5"},
     [](std::string& file) { splitExif(file, 40); }},
    {"two exif blocks",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertBeforeTables(file,
                          jpegSegment('\xe1', "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x0f\0\x02\0\0\0\x04Zed\0\0\0\0\0"s));
     }},
    {"two comments",
     {"-Comment=First"},
     [](std::string& file) { insertBeforeTables(file, jpegSegment('\xfe', "Second")); }},
    {"exif after the first scan",
     {"-EXIF:Artist=Ann", "-XMP-dc:Rights=Mine"},
     moveExifBehindTheFirstScan,
     {},
     "holds metadata, such as Exif data or a comment, among its picture data rather than in front of it",
     true},
    {"concatenation trailer", {"-EXIF:Artist=Ann"}, [](std::string& file) { file += afcpTrailer(file.size()); }},
    {"fotostation trailer", {"-XMP-dc:Rights=Mine"}, [](std::string& file) { file += fotoStationTrailer(); }},
    {"photo mechanic trailer", {"-IPTC:Keywords=two"}, [](std::string& file) { file += photoMechanicTrailer(); }},
    {"damaged trailer",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       const std::string trailer = photoMechanicTrailer();  // Its size claims more than the file holds.
       file += trailer.substr(0, trailer.size() - 12) + u32(0x100000) + "cbipcbbl";
     },
     {},
     "The data that another program put after the end of the picture is damaged"},
    {"three trailers",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       file += fotoStationTrailer() + photoMechanicTrailer();
       file += afcpTrailer(file.size());
     }},
    {"segments of makers",
     {"-EXIF:Artist=Ann", "-XMP-dc:Rights=Mine"},
     [](std::string& file) { insertBeforeTables(file, makers_segments); }},
    {"segments of the old encoding",
     {"-Ducky:Quality=80", "-Ducky:Copyright=Ann", "-EXIF:Artist=Ann"},
     [](std::string& file) { insertBeforeTables(file, encoding_segments + makers_segments); },
     {"Adobe:", "GraphConv:", "Ducky:Quality", "File:PreviewImage"}},
};
INSTANTIATE_TEST_SUITE_P(, JpegStructureTest, testing::ValuesIn(structure_cases), [](const auto& info) {
  std::string name = info.param.name;
  std::ranges::replace(name, ' ', '_');
  return name;
});

TEST_P(JpegStructureTest, ComesBackAsExifToolReadsItOrIsRefusedUnchanged) {
  const StructureCase& structure = GetParam();
  const std::string path = folder_ + structure.name + ".jpg";
  if (structure.progressive) {
    const cv::Mat pixels(32, 48, CV_8UC3, cv::Scalar(30, 90, 200));
    ASSERT_TRUE(cv::imwrite(path, pixels, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}));
  } else {
    picture(structure.name + ".jpg");
  }
  exiftool(path, structure.tags);
  std::string bytes = bytesOf(path);
  structure.change(bytes);
  file(structure.name + ".jpg", bytes);
  QJsonObject before = everyTag(path);
  ASSERT_GE(before.size(), structure.tags.size()) << text(before);
  const QByteArray warning = exiftool(path, {"-s3", "-Warning"});

  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  if (!structure.refusal.empty()) {
    expectRefusal(path, structure.refusal);
    return;
  }
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  EXPECT_EQ(look(storedPixels(path)), "CMYK");
  for (const QString& key : before.keys()) {
    const QString tag = key.section(':', 0, 0) + ':' + key.section(':', -1);  // Without the number of its copy.
    if (std::ranges::any_of(structure.dropped, [&](const QString& group) { return tag.startsWith(group); })) {
      before.remove(key);
    }
  }
  EXPECT_EQ(text(everyTag(path)), text(before));
  // At most that the Exif data is still split, where it must be.
  EXPECT_THAT(exiftool(path, {"-s3", "-Warning"}), testing::AnyOf("", warning));
}

TEST_F(DocumentManagerTest, AJpegWithASegmentTooShortForItsLengthComesBackAsLibjpegReadsIt) {
  // libjpeg, and the readers built on it, read on behind a comment or application segment whose length is too short
  // to count itself, as one that holds nothing; ExifTool stops there. What it reads without that segment comes back.
  const std::string sound = picture("sound.jpg");
  exiftool(sound, {"-EXIF:Artist=Ann", "-Comment=Taken at dusk", "-XMP-dc:Rights=Mine"});
  const QJsonObject before = everyTag(sound);
  for (const std::string& tooShort : {"\xff\xfe\0\0"s, "\xff\xe4\0\x01"s}) {
    SCOPED_TRACE(static_cast<int>(tooShort[1]));
    std::string bytes = bytesOf(sound);
    bytes.insert(2, tooShort);
    const std::string path = file("short.jpg", bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(document_.refusal(), "");
    ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
    EXPECT_EQ(look(storedPixels(path)), "CMYK");
    EXPECT_EQ(text(everyTag(path)), text(before));
    EXPECT_EQ(exiftool(path, {"-s3", "-Warning"}), "");
  }
}

TEST_F(DocumentManagerTest, CarriesOtherSegmentsByteForByteInTheirOrder) {
  const std::string path = picture("makers.jpg");
  std::string bytes = bytesOf(path);
  insertBeforeTables(bytes, encoding_segments + makers_segments);
  file("makers.jpg", bytes);
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  const std::string saved = bytesOf(path);
  const std::size_t carried = saved.find(makers_segments);
  EXPECT_NE(carried, std::string::npos);
  EXPECT_LT(carried, saved.find("\xff\xda"s));
  EXPECT_EQ(saved.find("Adobe"), std::string::npos);
  EXPECT_EQ(saved.find("Q 80"), std::string::npos);
  EXPECT_EQ(saved.find(preview.substr(40)), std::string::npos);
}

/// What stands in front of the picture's tables: the marker that starts the file and the segments of metadata.
std::string header(const std::string& file) { return file.substr(0, segmentAt(file, "\xff\xdb"s)); }

/// Of version 1.02, at 300 dots an inch, with a thumbnail of 2 x 1 pixels or none.
std::string jfifHeader(bool thumbnail) {
  return jpegSegment(
      '\xe0', "JFIF\0\x01\x02\x01\x01\x2c\x01\x2c"s + (thumbnail ? "\x02\x01"s + std::string(6, '\x7f') : "\0\0"s));
}

TEST_F(DocumentManagerTest, TheSegmentsInFrontOfThePictureComeBackByteForByteAndNoneIsAdded) {
  // An Exif block with the artist, whose positions a maker note would count from the start of the file.
  const std::string exif =
      jpegSegment('\xe1', "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x3b\0\x02\0\0\0\x04\x41nn\0\0\0\0\0"s);
  const std::string comments =
      jpegSegment('\xfe', "Without an end") + jpegSegment('\xfe', "With a zero\0"s) + jpegSegment('\xfe', "");
  struct Case {
    std::string name, segments;
    std::string expected = segments;
  };
  const Case cases[] = {
      {"none", ""},
      {"exif alone", exif},
      {"jfif in front of exif", jfifHeader(false) + exif},
      {"jfif behind exif", exif + jfifHeader(false)},
      {"jfif with a thumbnail", jfifHeader(true) + exif, jfifHeader(false) + exif},
      {"comments", jfifHeader(false) + comments},
  };
  exiftool(picture("bare.jpg"), {"-all="});
  const std::string bare = bytesOf(folder_ + "bare.jpg");
  ASSERT_EQ(header(bare), "\xff\xd8");
  for (const auto& [name, segments, expected] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(name + ".jpg", "\xff\xd8" + segments + bare.substr(2));
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(header(bytesOf(path)), "\xff\xd8" + expected);
  }
}

TEST_F(DocumentManagerTest, AProfileThatReadersCannotPutTogetherIsRefusedUnchanged) {
  const std::string signature = "ICC_PROFILE\0"s;
  const auto part = [&](int number, int count, const std::string& bytes) {
    return jpegSegment('\xe2', signature + char(number) + char(count) + bytes);
  };
  const std::pair<std::string, std::function<std::string(const std::string&)>> cases[] = {
      {"cut short", [&](const std::string& profile) { return part(1, 1, profile.substr(0, 100)); }},
      {"one part of two", [&](const std::string& profile) { return part(1, 2, profile); }},
      {"a part twice", [&](const std::string& profile) { return part(1, 1, profile) + part(1, 1, profile); }},
      {"parts numbered 1 and 3 of 2",
       [&](const std::string& profile) {
         return part(1, 2, profile.substr(0, 100)) + part(3, 2, profile.substr(100));
       }},
      {"parts of two counts",
       [&](const std::string& profile) {
         return part(1, 2, profile.substr(0, 100)) + part(2, 3, profile.substr(100));
       }},
      // The header states 128 bytes, which hold no table of the profile's tags.
      {"states less than it holds",
       [&](const std::string& profile) { return part(1, 1, profile.substr(0, 3) + '\x80' + profile.substr(4)); }},
  };
  const std::string profile = QColorSpace(QColorSpace::SRgb).iccProfile().toStdString();
  const std::string path = picture("profile.jpg");
  exiftool(path, {"-ICC_Profile<=" + QString::fromStdString(file("sRGB.icc", profile))});
  const std::string bytes = bytesOf(path);
  const std::size_t at = segmentAt(bytes, "\xff\xe2"s);
  ASSERT_EQ(bytes.substr(at, segmentLength(bytes, at)), part(1, 1, profile));
  ASSERT_GT(profile.size(), 128u);
  ASSERT_EQ(profile.substr(0, 4), std::string("\0\0", 2) + char(profile.size() >> 8) + char(profile.size() & 255));
  for (const auto& [name, parts] : cases) {
    SCOPED_TRACE(name);
    std::string damaged = bytes;
    damaged.replace(at, segmentLength(bytes, at), parts(profile));
    ASSERT_TRUE(document_.loadImage(file(name + ".jpg", damaged))) << document_.lastError();
    expectRefusal(folder_ + name + ".jpg", "The file's colour profile");
  }
  const std::string cut = folder_ + "cut short.jpg", less = folder_ + "states less than it holds.jpg";
  ASSERT_TRUE(document_.loadImage(cut));
  const std::string statesMore = document_.refusal();
  ASSERT_TRUE(document_.loadImage(less));
  EXPECT_EQ(document_.refusal(), statesMore);
}

// libjpeg puts the parts together by their numbers, in whatever order they stand.
TEST_F(DocumentManagerTest, AProfileInPartsOfAnyOrderComesBackWhole) {
  const std::string signature = "ICC_PROFILE\0"s;
  const auto part = [&](int number, int count, const std::string& bytes) {
    return jpegSegment('\xe2', signature + char(number) + char(count) + bytes);
  };
  const std::string profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile().toStdString();
  const std::string path = picture("profile.jpg");
  exiftool(path, {"-ICC_Profile<=" + QString::fromStdString(file("adobe.icc", profile))});
  const std::string bytes = bytesOf(path);
  const std::size_t at = segmentAt(bytes, "\xff\xe2"s);
  const std::pair<std::string, std::string> cases[] = {
      {"2, 1", part(2, 2, profile.substr(100)) + part(1, 2, profile.substr(0, 100))},
      {"3, 1, 2",
       part(3, 3, profile.substr(200)) + part(1, 3, profile.substr(0, 100)) + part(2, 3, profile.substr(100, 100))},
  };
  for (const auto& [name, parts] : cases) {
    SCOPED_TRACE(name);
    std::string reordered = bytes;
    reordered.replace(at, segmentLength(bytes, at), parts);
    const std::string copy = file(name + ".jpg", reordered);
    ASSERT_EQ(exiftool(copy, {"-b", "-ICC_Profile"}), QByteArray::fromStdString(profile));
    ASSERT_TRUE(document_.loadImage(copy)) << document_.lastError();
    EXPECT_EQ(document_.refusal(), "");
    ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
    EXPECT_TRUE(exiftool(copy, {"-b", "-ICC_Profile"}) == QByteArray::fromStdString(profile));
  }
}

TEST_F(DocumentManagerTest, SplitExifDataGetsANewThumbnail) {
  const std::string thumbnail = picture("thumbnail.jpg", quarters().scaled(40, 30));
  const std::string path = picture("split.jpg");
  exiftool(path, {"-EXIF:Artist=Ann", "-ThumbnailImage<=" + QString::fromStdString(thumbnail)});
  std::string bytes = bytesOf(path);
  splitExif(bytes, 60);  // In IFD0, whose values and the thumbnail's directory are in the second segment.
  file("split.jpg", bytes);
  const QStringList query{"-s3", "-Artist", "-IFD1:XResolution", "-ThumbnailLength#"};
  ASSERT_EQ(exiftool(path, query), "Ann\n72\n" + QByteArray::number(bytesOf(thumbnail).size()) + "\n");

  ASSERT_TRUE(document_.loadImage(path));
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  EXPECT_THAT(exiftool(path, query).toStdString(), testing::StartsWith("Ann\n72\n"));
  EXPECT_EQ(look(QImage::fromData(exiftool(path, {"-b", "-ThumbnailImage"}))), "CMYK");
}

TEST_F(DocumentManagerTest, WhatIsCarriedIsComparedAfterTheWrite) {
  const std::pair<std::function<void(std::string&)>, const char*> changes[] = {
      {[](std::string& file) { insertBeforeTables(file, makers_segments); },
       "In the new PNG file, the data that cameras and other programs put into the photograph would be lost or "
       "changed."},
      {[](std::string& file) { file += fotoStationTrailer(); },
       "In the new PNG file, the data that other programs put after the end of the picture would be lost or changed."},
  };
  for (const auto& [change, reason] : changes) {
    std::string bytes = bytesOf(picture("source.jpg"));
    change(bytes);
    const std::string path = file("misnamed.png", bytes);  // Named for a format that has no place for them.
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, reason);
  }
}

TEST_F(DocumentManagerTest, AJpegThatEndsInOrAfterASegmentIsRefusedAtLoad) {
  std::string past = bytesOf(picture("past the end.jpg"));
  // A comment after the scan, whose length claims more than the file holds.
  past.insert(past.size() - 2, "\xff\xfe\xff\xf0 a comment"s);
  // Nothing after its last segment, not even a marker.
  const std::string after = "\xff\xd8"s + jpegSegment('\xfe', "a comment");
  for (const std::string& path : {file("past the end.jpg", past), file("after a segment.jpg", after)}) {
    EXPECT_FALSE(document_.loadImage(path));
    EXPECT_THAT(document_.lastError(), HasSubstr("incomplete"));
  }
}

}  // namespace

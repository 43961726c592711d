#include <QtEndian>
#include <string>

#include "photo_test.h"
#include "support/exiftool.h"

// Files that the fuzz target (tests/fuzz/) found faults with, made as small as they can be.

namespace {

std::string little16(std::uint16_t value) {
  std::string bytes(2, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

std::string little32(std::uint32_t value) {
  std::string bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

/// One directory entry: a tag, a type, a count and the value, or where the value is.
std::string entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
  return little16(tag) + little16(type) + little32(count) + little32(value);
}

/// One directory entry whose value fits in it.
std::string entry(std::uint16_t tag, std::uint16_t type, std::uint32_t value) { return entry(tag, type, 1, value); }

constexpr std::uint16_t type_ascii = 2, type_short = 3, type_long = 4, tag_make = 0x10f, tag_orientation = 0x112,
                        tag_x_resolution_unit = 0x128, tag_compression = 0x103, tag_thumbnail_offset = 0x201,
                        tag_thumbnail_length = 0x202;

using FuzzFindingsTest = DocumentManagerTest;

TEST_F(FuzzFindingsTest, AnOrientationOfTheThumbnailDoesNotTurnThePicture) {
  // IFD0 tells the resolution unit and no orientation; IFD1, which describes the thumbnail, says "turned by 90".
  const std::string ifd0 = little16(1) + entry(tag_x_resolution_unit, type_short, 2) + little32(26);
  const std::string ifd1 = little16(1) + entry(tag_orientation, type_short, 6) + little32(0);
  std::string bytes = bytesOf(picture("camera.jpg"));
  appendJpegSegment(bytes, '\xe1', std::string("Exif\0\0II*\0", 10) + little32(8) + ifd0 + ifd1);
  const std::string path = file("camera.jpg", bytes);
  ASSERT_EQ(exiftool(path, {"-s3", "-IFD0:Orientation", "-IFD1:Orientation#"}), "6\n");

  ASSERT_TRUE(document_.loadImage(path));
  EXPECT_EQ(look(document_.image()), "RGBW");
  ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
  EXPECT_EQ(look(storedPixels(path)), "RGBW");
  EXPECT_EQ(exiftool(path, {"-s3", "-IFD0:Orientation", "-IFD1:Orientation#"}), "6\n");
}

TEST_F(FuzzFindingsTest, WhereOpenCvDecodesAnOrientationThatOnlyQtReadsStillTurnsThePictureAndStopsOk) {
  // Too many entries for its length, so that Exiv2 reads none; Qt's reader finds the orientation in the first.
  const std::string ifd0 = little16(0x3a05) + entry(tag_orientation, type_short, 6) + little32(0);
  std::string bytes = bytesOf(picture("camera.jpg"));
  appendJpegSegment(bytes, '\xe1', std::string("Exif\0\0II*\0", 10) + little32(8) + ifd0);
  // A second scan of a component that the frame lacks: Qt fails the whole picture on it, OpenCV does not.
  bytes.insert(bytes.rfind("\xff\xd9"), jpegSegment('\xda', std::string("\x01\x00\x00\x00\x3f\x00", 6)));
  const std::string path = file("camera.jpg", bytes);
  ASSERT_TRUE(storedPixels(path).isNull());

  ASSERT_TRUE(document_.loadImage(path));
  EXPECT_EQ(look(document_.image()), "BRWG");  // Turned as the orientation 6 says, as by Qt's reader.
  expectRefusal(path, "other programs read differently");
}

TEST_F(FuzzFindingsTest, ANewThumbnailDoesNotGrowAnExifBlockThatAValueReachesBeyondTheEndOf) {
  // The thumbnail's data does not fit where the old one was, and going behind the block it would become part of the
  // maker's name, which readers skip while it runs past the end: the first OK, or one after it, would change the Exif
  // data, and refuse. Once behind the old thumbnail, as the fuzz target found it, and once over it.
  constexpr std::uint32_t ifd1 = 8 + 2 + 2 * 12 + 4, thumbnail = ifd1 + 2 + 3 * 12 + 4, end = thumbnail + 8;
  const struct { std::uint32_t at, count; } makes[] = {{thumbnail + 4, 8}, {thumbnail, 12}};
  for (const auto& make : makes) {
    SCOPED_TRACE(make.at);
    const std::string ifd0 = little16(2) + entry(tag_make, type_ascii, make.count, make.at) +
                             entry(tag_x_resolution_unit, type_short, 2) + little32(ifd1);
    const std::string ifd1Entries = little16(3) + entry(tag_compression, type_short, 6) +
                                    entry(tag_thumbnail_offset, type_long, thumbnail) +
                                    entry(tag_thumbnail_length, type_long, 4) + little32(0);
    const std::string tiff = std::string("II*\0", 4) + little32(8) + ifd0 + ifd1Entries +
                             "\xff\xd8\xff\xd9"
                             "Came";
    ASSERT_EQ(tiff.size(), end);
    std::string bytes = bytesOf(picture("camera.jpg"));
    appendJpegSegment(bytes, '\xe1', std::string("Exif\0\0", 6) + tiff);
    const std::string path = file("camera.jpg", bytes);
    const auto tags = [&] {
      return exiftool(path, {"-s", "-IFD0:all", "-IFD1:all", "-x", "ThumbnailImage", "-x", "ThumbnailOffset"})
          .toStdString();
    };
    ASSERT_EQ(tags(),
              "ResolutionUnit                  : 2\nCompression                     : 6\n"
              "ThumbnailLength                 : 4\n");

    ASSERT_TRUE(document_.loadImage(path));
    EXPECT_EQ(document_.refusal(), "");
    ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
    // The maker's name still runs past the end; the new thumbnail had no room, and the old one is gone.
    const std::string first = tags();
    EXPECT_EQ(first, "ResolutionUnit                  : 2\nCompression                     : 6\n");
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(tags(), first);
    EXPECT_EQ(look(storedPixels(path)), "RGBW");
  }
}

TEST_F(FuzzFindingsTest, AResolutionBeyondAnyNumberOfDotsIsNotTaken) {
  // Four billion dots an inch: in dots a metre, more than an int holds.
  const std::string path = folder_ + "dense.tif";
  writeTiff(path, quarters(), 1);
  exiftool(path, {"-XResolution=4000000000", "-YResolution=4000000000", "-ResolutionUnit=2"});
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_EQ(exiftool(path, {"-s3", "-XResolution", "-YResolution", "-ResolutionUnit"}), "4000000000\n4000000000\n2\n");
  EXPECT_EQ(look(storedPixels(path)), "RGBW");
}

TEST_F(FuzzFindingsTest, AnUnknownTagOfATypeThatTiffDoesNotHaveIsRefusedAsDamagedMetadata) {
  // A grey picture of 2 x 2 behind a directory whose tag 0x6152, which no program names, is of type 8311: libtiff
  // leaves it out with an error and ExifTool with a warning. The same tag as text is a program's own, and sound.
  constexpr std::uint16_t type_none = 8311, tag_private = 0x6152;
  constexpr std::uint32_t pixels = 8 + 2 + 10 * 12 + 4;
  const auto tiff = [&](std::uint16_t type) {
    return std::string("II*\0", 4) + little32(8) + little16(10) + entry(0x100, type_short, 2) +
           entry(0x101, type_short, 2) + entry(0x102, type_short, 8) + entry(tag_compression, type_short, 1) +
           entry(0x106, type_short, 1) + entry(0x111, type_long, pixels) + entry(0x115, type_short, 1) +
           entry(0x116, type_short, 2) + entry(0x117, type_long, 4) + entry(tag_private, type, 3, 0x00626f) +
           little32(0) + "\x10\x40\x80\xf0";
  };
  const std::string refused = file("bad type.tif", tiff(type_none));
  ASSERT_THAT(exiftool(refused, {"-Warning"}).toStdString(), testing::HasSubstr("Bad format (8311)"));
  ASSERT_TRUE(document_.loadImage(refused)) << document_.lastError();
  expectRefusal(refused,
                "The file's metadata is damaged (the decoder says \"Defined set_field_type of custom tag 24914");

  const std::string sound = file("text.tif", tiff(type_ascii));
  ASSERT_TRUE(loadAndSave(sound)) << document_.lastError();
  EXPECT_EQ(storedPixels(sound).convertToFormat(QImage::Format_Grayscale8).pixel(1, 1), qRgb(0xf0, 0xf0, 0xf0));
}

TEST_F(FuzzFindingsTest, ATagOfATypeThatTiffDoesNotHaveInTheExifDataOfAJpegFileIsRefused) {
  // Exiv2 reads a value of one byte of it and writes it so, where ExifTool warns of a bad format.
  constexpr std::uint16_t type_none = 28265, tag_private = 0x6765;
  const std::string ifd0 = little16(2) + entry(tag_make, type_ascii, 4, 0x006e6e41) +
                           entry(tag_private, type_none, 4, 0x64636261) + little32(0);
  std::string bytes = bytesOf(picture("camera.jpg"));
  appendJpegSegment(bytes, '\xe1', std::string("Exif\0\0II*\0", 10) + little32(8) + ifd0);
  const std::string path = file("camera.jpg", bytes);
  ASSERT_THAT(exiftool(path, {"-Warning"}).toStdString(), testing::HasSubstr("Bad format (28265)"));
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  expectRefusal(path, "The file's Exif data holds tags of a type that Velantor does not know");
}

}  // namespace

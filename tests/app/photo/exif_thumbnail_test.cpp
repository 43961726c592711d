#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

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

TEST_F(DocumentManagerTest, AnUncompressedThumbnailShowsTheEditAndKeepsItsDirectory) {
  // A little-endian block: IFD0 with the orientation, IFD1 with a grey 36 x 24 RGB thumbnail in one strip.
  constexpr std::uint32_t width = 36, height = 24, ifd1 = 8 + 18, values = ifd1 + 2 + 12 * 12 + 4;
  constexpr std::uint32_t strip = values + 6 + 8 + 8;
  const auto number = [](std::uint32_t value, int size) {
    std::string bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.substr(0, size);
  };
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    return number(tag, 2) + number(type, 2) + number(count, 4) + number(value, 4);
  };
  constexpr std::uint16_t short_type = 3, long_type = 4, rational_type = 5;
  std::string block = std::string("II*\0", 4) + number(8, 4) + number(1, 2) + entry(0x0112, short_type, 1, 1) +
                      number(ifd1, 4) + number(12, 2);
  for (const auto& [tag, type, count, value] :
       std::initializer_list<std::tuple<int, int, int, std::uint32_t>>{{0x0100, short_type, 1, width},
                                                                       {0x0101, short_type, 1, height},
                                                                       {0x0102, short_type, 3, values},
                                                                       {0x0103, short_type, 1, 1},
                                                                       {0x0106, short_type, 1, 2},
                                                                       {0x0111, long_type, 1, strip},
                                                                       {0x0115, short_type, 1, 3},
                                                                       {0x0116, short_type, 1, height},
                                                                       {0x0117, long_type, 1, width * height * 3},
                                                                       {0x011a, rational_type, 1, values + 6},
                                                                       {0x011b, rational_type, 1, values + 14},
                                                                       {0x0128, short_type, 1, 2}}) {
    block += entry(tag, type, count, value);
  }
  block += number(0, 4) + number(8, 2) + number(8, 2) + number(8, 2) + number(72, 4) + number(1, 4) + number(72, 4) +
           number(1, 4) + std::string(width * height * 3, '\x80');
  std::string bytes = bytesOf(picture("camera.jpg"));
  appendJpegSegment(bytes, '\xe1', std::string("Exif\0\0", 6) + block);
  const std::string path = file("camera.jpg", bytes);
  const auto thumbnailOf = [&] {  // ExifTool gives where the strip lies in the file.
    const std::string saved = bytesOf(path);
    const std::uint32_t at = exiftool(path, {"-s3", "-n", "-IFD1:StripOffsets"}).trimmed().toUInt();
    if (at + std::size_t{width * height * 3} > saved.size()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(saved.data() + at), width, height, 3 * width, QImage::Format_RGB888)
        .copy();
  };
  ASSERT_EQ(exiftool(path, {"-s3", "-IFD1:XResolution", "-IFD1:ImageWidth", "-Warning"}), "72\n36\n");
  const QJsonObject tags = metadataOf(path);
  ASSERT_EQ(thumbnailOf().pixel(0, 0), qRgb(128, 128, 128));

  ASSERT_TRUE(document_.loadImage(path));
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(tags).toJson().toStdString());
  EXPECT_EQ(exiftool(path, {"-s3", "-Warning"}), "");
  EXPECT_EQ(look(thumbnailOf()), "CMYK");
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

}  // namespace

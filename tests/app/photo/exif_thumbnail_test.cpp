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
  };
  for (const auto& [name, source, orientation, size] : cases) {
    SCOPED_TRACE(name);
    const std::string path = picture(name);
    exiftool(path, {"-EXIF:Make=Pinhole", "-EXIF:Orientation=" + QString::number(orientation), "-IFD1:Artist=Ann",
                    "-IFD1:XResolution=300", "-ThumbnailImage<=" + QString::fromStdString(source)});
    ASSERT_TRUE(exiftool(path, {"-b", "-ThumbnailImage"}) == QByteArray::fromStdString(bytesOf(source)));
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
    EXPECT_EQ(look(shown), "CMYK");  // Stored as the picture is, and turned by the same tag.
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

}  // namespace

/*
 * Makes the small pictures and the JPEG, PNG and TIFF data that the photograph tests feed in, and
 * checks what `document_` makes of them. Pictures mostly start as `quarters()` and are recognised
 * again by `look()`, while metadata is compared as ExifTool reports it. The checking methods share
 * `document_` and `folder_`; `expectHarmlessFailure()` and `expectRefusal()` need the photograph
 * loaded beforehand. A failed ASSERT in a helper ends that helper, not the test that called it.
 */
#include "photo_test.h"

#include <tiffio.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>
#include <boost/crc.hpp>
#include <cmath>
#include <memory>
#include <opencv2/core.hpp>

#include "base/files.h"
#include "support/exiftool.h"
#include "support/pictures.h"

QImage quarters() {
  QImage image(2, 2, QImage::Format_RGB888);
  image.setPixel(0, 0, qRgb(200, 30, 30));
  image.setPixel(1, 0, qRgb(30, 200, 30));
  image.setPixel(0, 1, qRgb(30, 30, 200));
  image.setPixel(1, 1, qRgb(220, 220, 220));
  // Scaled without smoothing, each pixel becomes a flat block of 24 x 16 with sharp edges.
  return image.scaled(48, 32);
}

std::string look(const QImage& image) {
  std::string letters;
  for (const int y : {1, 3}) {
    for (const int x : {1, 3}) {
      // The middle of each block: x at 12 and 36, y at 8 and 24 for a picture of 48 x 32.
      const QRgb c = image.pixel(x * image.width() / 4, y * image.height() / 4);
      // Red counts 4, green 2 and blue 1: (200, 30, 30) gives index 4, R, and its inverse (55,
      // 225, 225) gives 3, C. The threshold leaves room for the small shifts of lossy compression.
      letters += "KBGCRMYW"[(qRed(c) > 128) * 4 + (qGreen(c) > 128) * 2 + (qBlue(c) > 128)];
    }
  }
  return letters;
}

QImage inverted(QImage image) {
  image.invertPixels();
  return image;
}

QImage storedPixels(const std::string& path) { return QImage(QString::fromStdString(path)); }

QJsonObject metadataOf(const std::string& path) {
  const QStringList groups{"-j",       "-G1",           "-a", "-EXIF:all", "-IPTC:all", "-XMP:all", "-ICC_Profile:all",
                           "-PNG:all", "-Photoshop:all"};
  QJsonObject tags = QJsonDocument::fromJson(exiftool(path, groups)).array().at(0).toObject();
  for (const QString& layout : tags.keys()) {
    static const QStringList pixel_layout{"ImageWidth",
                                          "ImageHeight",
                                          "BitsPerSample",
                                          "Compression",
                                          "StripOffsets",
                                          "SamplesPerPixel",
                                          "RowsPerStrip",
                                          "StripByteCounts",
                                          "BitDepth",
                                          "ColorType",
                                          "Filter",
                                          "Interlace",
                                          "SourceFile",
                                          "PhotometricInterpretation",
                                          "PlanarConfiguration",
                                          "Predictor"};
    // A key reads like `IFD0:Compression`, and the part behind the first colon is looked up.
    // `keys()` returns a separate list, so removing inside the loop does not disturb it.
    if (pixel_layout.contains(layout.section(':', 1))) tags.remove(layout);
  }
  return tags;
}

// QJsonObject sorts its keys, so equal metadata gives equal text in whatever order ExifTool lists
// it.
std::string metadataText(const std::string& path) { return QJsonDocument(metadataOf(path)).toJson().toStdString(); }

namespace {

std::string bigEndian16(std::size_t value) { return {char(value >> 8), char(value & 0xff)}; }

}  // namespace

std::string jpegSegment(char marker, const std::string& data) {
  // The length counts its own two bytes but not the marker: 4 bytes of data give 00 06. As it has
  // 16 bits, the data may be at most 65,533 bytes.
  return std::string("\xff") + marker + bigEndian16(data.size() + 2) + data;
}

void appendJpegSegment(std::string& file, char marker, const std::string& data) {
  // The first ff db in the file counts, so segments put in earlier must not contain that pair.
  // Without one, `insert` throws.
  file.insert(file.find("\xff\xdb"), jpegSegment(marker, data));
}

std::string pngChunk(const std::string& type, const std::string& data) {
  boost::crc_32_type crc;
  // The checksum covers the type and the data, but not the length in front of them.
  crc.process_bytes((type + data).data(), type.size() + data.size());
  std::string chunk(4, '\0');
  qToBigEndian<quint32>(data.size(), chunk.data());
  chunk += type + data + std::string(4, '\0');
  qToBigEndian<quint32>(crc.checksum(), chunk.data() + chunk.size() - 4);
  return chunk;
}

void insertPngChunk(std::string& file, const std::string& type, const std::string& data) {
  // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25. A chunk inserted later
  // therefore stands in front of an earlier one.
  file.insert(33, pngChunk(type, data));
}

void writeTiff(const std::string& path, const QImage& rgb, int compression) {
  // TIFFClose writes the directory, so the file is complete only once this function has returned;
  // it also runs when an ASSERT leaves early.
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
  ASSERT_TRUE(tiff);
  TIFF* const t = tiff.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, rgb.width());
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, rgb.height());
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  ASSERT_TRUE(TIFFSetField(t, TIFFTAG_COMPRESSION, compression));
  for (int y = 0; y < rgb.height(); ++y) {
    // Takes width x 3 bytes from the row, so the picture must be RGB888.
    ASSERT_EQ(TIFFWriteScanline(t, const_cast<uchar*>(rgb.constScanLine(y)), y, 0), 1);
  }
}

double meanDifference(const QImage& a, const QImage& b) {
  // Wraps the pixels without copying them. The stride is passed because QImage pads its rows to
  // multiples of 4 bytes.
  cv::Mat first(a.height(), a.width(), CV_8UC3, const_cast<uchar*>(a.constBits()), a.bytesPerLine());
  cv::Mat second(b.height(), b.width(), CV_8UC3, const_cast<uchar*>(b.constBits()), b.bytesPerLine());
  return cv::norm(first, second, cv::NORM_L1) / (3.0 * a.width() * a.height());
}

QImage detailedPicture() {
  return generatePicture({96, 64}, [](int x, int y) {
    const auto wave = [](double value) { return static_cast<int>(127.5 + 127.5 * std::sin(value)); };
    return qRgb(wave(x * 0.9 + y * 0.2), ((x ^ y) & 1) ? 230 : 40, wave(y * 1.7 - x * 0.4));
  });
}

std::string DocumentManagerTest::file(const std::string& name, const std::string& bytes) {
  // A result that converts to true means an error. An existing file of that name is replaced.
  EXPECT_FALSE(velantor::replace_file(folder_ + name, bytes));
  return folder_ + name;
}

std::string DocumentManagerTest::picture(const std::string& name, const QImage& image, const char* format) {
  EXPECT_TRUE(image.save(QString::fromStdString(folder_ + name), format, 100)) << name;
  return folder_ + name;
}

bool DocumentManagerTest::loadAndSave(const std::string& path) {
  // If loading fails, nothing is saved and `lastError()` still tells of the load.
  return document_.loadImage(path) && document_.saveResult(document_.image());
}

void DocumentManagerTest::expectKeptAs(const std::string& path, const QImage& meant) {
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_EQ(document_.image(), meant);
  ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
  // Loads again so that the second comparison is with the file on disk, not with the picture still
  // in memory.
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_EQ(document_.image(), meant);
}

void DocumentManagerTest::expectNotOpened(const std::string& name, const std::string& bytes,
                                          const std::string& reason) {
  EXPECT_FALSE(document_.loadImage(file(name, bytes)));
  EXPECT_EQ(document_.lastError(), reason);
  EXPECT_EQ(bytesOf(folder_ + name), bytes);
}

void DocumentManagerTest::expectHarmlessFailure(const std::string& path, const std::string& reason) {
  const std::string before = bytesOf(path);
  // Hidden files are listed too, so a temporary file left behind by the failed save is noticed.
  const auto files = [&] { return QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::Hidden); };
  const QStringList filesBefore = files();
  EXPECT_FALSE(document_.saveResult(inverted(document_.image())));
  EXPECT_THAT(document_.lastError(), testing::HasSubstr(reason));
  EXPECT_TRUE(bytesOf(path) == before);
  EXPECT_EQ(files(), filesBefore);
}

void DocumentManagerTest::expectRefusal(const std::string& path, const std::string& reason) {
  // Kept from before the save, to compare with the error that the save reports.
  const std::string refusal = document_.refusal();
  EXPECT_THAT(refusal, testing::HasSubstr(reason));
  expectHarmlessFailure(path, reason);
  EXPECT_EQ(document_.lastError(), refusal);
}

/*
 * Encodes one synthetic picture with `encodePng` and has the result decoded by Qt, libpng and
 * OpenCV, each of which must give back the same pixels. The tests then take the file apart: its
 * chunks are walked for order and checksums, and the joined IDAT data is inflated to see the
 * filter byte of each row. The last test rebuilds the file with its data cut, damaged or
 * interrupted, and holds `pngHoldsRgbPicture` to libpng's verdict on the same bytes. The helpers
 * return a null image where decoding fails, which compares unequal to the picture.
 */
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <random>
#include <set>

#include "app/photo/encoders.h"
#include "app/photo/png_chunks.h"
#include "photo_test.h"

namespace {

/// Large enough for several bands of rows, and of parts that each filter suits best: a smooth gradient (Paeth and
/// Average), stripes that repeat downwards (Up) or along the rows (Sub), flat colour, noise (None), and detail on
/// the band's edges.
QImage filterExercise() {
  QImage picture(1031, 517, QImage::Format_RGB888);
  // The fixed seed gives the same noise on each call, so the tests work on identical pictures.
  std::mt19937 random(7);
  for (int y = 0; y < picture.height(); ++y) {
    unsigned char* row = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      unsigned char* pixel = row + 3 * x;
      const int part = y / 100;
      for (int c = 0; c < 3; ++c) {
        int value = 0;
        switch (part) {
          case 0: value = (x * (c + 1) + y * 2) / 5; break;
          case 1: value = (x * 37 + c * 80) % 256; break;
          case 2: value = y % 2 ? 250 - c : 3 + c; break;
          case 3: value = static_cast<int>(random() % 256); break;
          default: value = static_cast<int>(127.5 + 127.5 * std::sin(x * 0.9 + y * 0.2 + c)); break;
        }
        // The gradient exceeds a byte and wraps here: x = 1030, y = 99, c = 2 gives 3288 / 5 =
        // 657, stored as 145.
        pixel[c] = static_cast<unsigned char>(value);
      }
    }
  }
  return picture;
}

QImage decodedByLibpng(const QByteArray& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.constData(), static_cast<std::size_t>(file.size()))) return {};
  image.format = PNG_FORMAT_RGB;
  QImage pixels(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_RGB888);
  // The stride counts components, here of one byte each, so QImage's padded line length fits: 1031
  // pixels take 3093 bytes in a line of 3096.
  if (!png_image_finish_read(&image, nullptr, pixels.bits(), static_cast<png_int_32>(pixels.bytesPerLine()), nullptr))
    return {};
  return pixels;
}

QImage decodedByOpenCv(const QByteArray& file) {
  const cv::Mat bytes(1, static_cast<int>(file.size()), CV_8U, const_cast<char*>(file.constData()));
  const cv::Mat bgr = cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
  if (bgr.empty() || bgr.type() != CV_8UC3) return {};
  // The inner QImage only borrows the pixels of `bgr`. Converting to another format makes a copy,
  // which the returned picture needs once `bgr` is gone.
  return QImage(bgr.data, bgr.cols, bgr.rows, static_cast<qsizetype>(bgr.step[0]), QImage::Format_BGR888)
      .convertToFormat(QImage::Format_RGB888);
}

/// The types of the file's chunks in their order, with the IDAT chunks' data joined.
std::vector<std::string> chunkTypes(const QByteArray& file, QByteArray* pictureData) {
  std::vector<std::string> types;
  // Begins behind the 8 bytes of signature. A chunk takes 12 bytes besides its data: length, type
  // and checksum, 4 each.
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const auto length = static_cast<qsizetype>(qFromBigEndian<std::uint32_t>(file.constData() + at));
    const QByteArray type = file.mid(at + 4, 4);
    if (type == "IDAT") pictureData->append(file.mid(at + 8, length));
    // The checksum covers the type and the data but not the length field, hence 4 bytes more than
    // `length`.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(file.constData() + at + 4), static_cast<uInt>(length + 4));
    EXPECT_EQ(crc, qFromBigEndian<std::uint32_t>(file.constData() + at + 8 + length)) << type.toStdString();
    // A run of chunks of one type is listed once, so several bands of IDAT show as one entry. An
    // IDAT behind some other chunk would be listed again.
    if (types.empty() || types.back() != type.toStdString()) types.push_back(type.toStdString());
    at += 12 + length;
  }
  return types;
}

TEST(PngEncoder, WritesWhatEveryDecoderReadsAsThePicture) {
  const QImage picture = filterExercise();
  const QByteArray file = encodePng(picture, {2835, 5670});
  ASSERT_FALSE(file.isEmpty());
  EXPECT_EQ(QImage::fromData(file, "png").convertToFormat(QImage::Format_RGB888), picture);
  EXPECT_EQ(decodedByLibpng(file), picture);
  EXPECT_EQ(decodedByOpenCv(file), picture);

  QByteArray deflated;
  EXPECT_EQ(chunkTypes(file, &deflated), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  // The resolution as Qt's writer states it, in dots a metre.
  const QImage decoded = QImage::fromData(file, "png");
  EXPECT_EQ(QSize(decoded.dotsPerMeterX(), decoded.dotsPerMeterY()), QSize(2835, 5670));
  // Each filter has rows of its own, so that a fault in any of them shows above.
  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(picture.width());
  // Exactly the size of the filtered rows, 3094 * 517 bytes. `uncompress` fails if the data
  // inflates to more, and the check of `size` below catches less.
  QByteArray rows(static_cast<qsizetype>(rowBytes * picture.height()), '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                       reinterpret_cast<const Bytef*>(deflated.constData()), static_cast<uLong>(deflated.size())),
            Z_OK);
  ASSERT_EQ(size, static_cast<uLongf>(rows.size()));
  std::set<int> filters;
  // The first byte of a filtered row names its filter, from 0 for None to 4 for Paeth.
  for (int y = 0; y < picture.height(); ++y) filters.insert(rows[static_cast<qsizetype>(rowBytes * y)]);
  EXPECT_EQ(filters, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(PngEncoder, DeflatesAboutAsWellAsQtsWriter) {
  const QImage picture = filterExercise();
  // QImageWriter opens the buffer itself where it is not open yet.
  QBuffer qt;
  ASSERT_TRUE(QImageWriter(&qt, "png").write(picture));
  EXPECT_LE(encodePng(picture, {}).size(), qt.data().size() * 11 / 10);
}

TEST(PngEncoder, WritesPicturesOfOneRowOrColumn) {
  for (const QSize size : {QSize(1, 1), QSize(1, 300), QSize(700, 1)}) {
    // Row 350 lies in the noise. The column of 300 rows reaches past the last row, 516, and `copy`
    // fills its remaining 133 rows with black.
    const QImage picture = filterExercise().copy(QRect({0, 350}, size));
    EXPECT_EQ(decodedByLibpng(encodePng(picture, {})), picture) << size.width() << " x " << size.height();
  }
}

/// The file's IHDR chunk, then its picture's data in IDAT chunks that begin at `cuts`, then the IEND chunk.
std::string withDataCut(const QByteArray& file, const QByteArray& data, const std::vector<qsizetype>& cuts) {
  std::string bytes = file.first(33).toStdString();  // The signature and the header.
  for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
    // A piece ends where the next begins, the last at the end of the data. The cuts must therefore
    // ascend and begin with 0, or bytes would be lost: {0, 1, 999} gives pieces of 1 and 998 bytes
    // and the rest.
    const qsizetype end = cut + 1 < cuts.size() ? cuts[cut + 1] : data.size();
    bytes += pngChunk("IDAT", data.sliced(cuts[cut], end - cuts[cut]).toStdString());
  }
  return bytes + pngChunk("IEND", "");
}

TEST(PngEncoder, ItsFileIsCheckedAsLibpngReadsItWithoutDecodingThePixels) {
  const QImage picture = filterExercise();
  const QByteArray file = encodePng(picture, {});
  QByteArray data;
  chunkTypes(file, &data);
  QBuffer qt;
  ASSERT_TRUE(QImageWriter(&qt, "png").write(picture));
  // The filtered rows with a filter that PNG does not have in front of one of them.
  QByteArray rows(static_cast<qsizetype>((1 + 3 * picture.width()) * picture.height()), '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                       static_cast<uLong>(data.size())),
            Z_OK);
  // Row 200 begins at byte 3094 * 200 with its filter, and 5 is one past the last that PNG
  // defines.
  rows[(1 + 3 * picture.width()) * 200] = 5;
  std::string flipped = file.toStdString(), unchecked = flipped;
  // Finds the type field of the second IDAT chunk; its length stands 4 bytes in front and its data
  // 4 bytes behind.
  const std::size_t second = flipped.find("IDAT", flipped.find("IDAT") + 4);
  ASSERT_NE(second, std::string::npos) << "a picture of several bands";
  flipped[second + 100] ^= 0x10;
  // Replaces the whole chunk, length to checksum, by one built from the changed data, so that the
  // checksum matches and only the deflated stream is wrong.
  flipped.replace(second - 4, 8 + qFromBigEndian<quint32>(&flipped[second - 4]) + 4,
                  pngChunk("IDAT", flipped.substr(second + 4, qFromBigEndian<quint32>(&flipped[second - 4]))));
  // The same bit, but here the old checksum stays and no longer matches.
  unchecked[second + 100] ^= 0x10;
  std::string interrupted = file.toStdString();
  // Goes in at the length field of the second IDAT, and so splits the run of IDAT chunks, which
  // PNG wants unbroken.
  interrupted.insert(second - 4, pngChunk("tEXt", "Comment\0between"));
  // `qCompress` puts 4 bytes of length in front of the zlib stream, which `mid(4)` takes off for
  // the last case.
  const std::pair<std::string, std::string> cases[] = {
      {"as written, in bands", file.toStdString()},
      {"by Qt's writer", qt.data().toStdString()},
      {"in one chunk", withDataCut(file, data, {0})},
      {"cut elsewhere", withDataCut(file, data, {0, 1, 999, 5000, data.size() - 2})},
      {"without its last part", withDataCut(file, data.first(data.size() / 2), {0})},
      {"with a byte changed, and its checksum", flipped},
      {"with a byte changed", unchecked},
      {"with a text among its data", interrupted},
      {"with an unknown filter", withDataCut(file, qCompress(rows).mid(4), {0})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const QImage decoded = decodedByLibpng(QByteArray::fromStdString(bytes));
    // No case states its own outcome: the check must accept just those files that libpng decodes
    // to the picture.
    EXPECT_EQ(pngHoldsRgbPicture(bytes, picture.width(), picture.height()), decoded == picture);
  }
  EXPECT_FALSE(pngHoldsRgbPicture(file.toStdString(), picture.width() - 1, picture.height()));
}

}  // namespace

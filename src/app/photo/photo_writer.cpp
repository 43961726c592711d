#include "app/photo/photo_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "base/files.h"

using velantor::Error;
using velantor::ErrorCode;

namespace {

constexpr int best_quality = 100;

/// The pixels in the layout that the orientation tag describes.
QImage storedPixels(const Photo& photo) {
  QImage pixels = toStored(photo.image.convertToFormat(QImage::Format_RGB888), photo.metadata.orientation());
  pixels.setColorSpace({});  // The photograph's own profile goes in with the metadata, byte for byte.
  pixels.setDotsPerMeterX(photo.dotsPerMeter.width());
  pixels.setDotsPerMeterY(photo.dotsPerMeter.height());
  return pixels;
}

bool decodesToSize(const std::string& file, const QByteArray& format, QSize size) {
  QByteArray bytes = QByteArray::fromRawData(file.data(), std::ssize(file));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  return reader.read().size() == size;
}

}  // namespace

Error writePhoto(const Photo& photo, const std::string& path) {
  const QByteArray format = QFileInfo(QString::fromStdString(path)).suffix().toLower().toUtf8();
  QImage pixels = storedPixels(photo);
  // Exiv2 can replace the profile of a WebP file, but damages one that has none.
  if (format == "webp" && !photo.metadata.colorProfile.isEmpty()) pixels.setColorSpace(QColorSpace::SRgb);

  QBuffer encoded;
  QImageWriter writer(&encoded, format);
  writer.setQuality(best_quality);
  if (!writer.write(pixels)) return Error(ErrorCode::not_supported, writer.errorString().toStdString() + ".");

  const auto file = photo.metadata.writeInto({encoded.data().constData(), static_cast<std::size_t>(encoded.size())});
  if (!file) return Error(ErrorCode::not_supported, "The metadata cannot be kept. " + file.error().message() + ".");
  if (!decodesToSize(*file, format, pixels.size())) {
    return Error(ErrorCode::not_supported, "The new file could not be read back.");
  }
  return velantor::replace_file(path, *file);
}

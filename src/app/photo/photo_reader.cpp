#include "app/photo/photo_reader.h"

#include <QColorSpace>
#include <QImageReader>
#include <optional>

#include "app/logger.h"
#include "app/photo/encoders.h"
#include "app/photo/file_format.h"
#include "app/photo/opencv_reader.h"
#include "base/files.h"

using velantor::ErrorCode;
using velantor::Expected;
using velantor::failure;
using velantor::log_category_docmgr;

namespace {

/// The largest texture of common GPUs. A header that claims more is refused before any memory is asked for.
constexpr qint64 max_pixels = 16384 * 16384;
constexpr int max_bytes_per_pixel = 16;

qint64 pixelCount(QSize size) { return size.isValid() ? qint64{size.width()} * size.height() : 0; }

auto tooLarge(QSize size) {
  return failure(ErrorCode::not_supported, "The picture is too large: " + std::to_string(size.width()) + " x " +
                                               std::to_string(size.height()) + " pixels.");
}

/// Pages or frames, which saving would destroy. A smaller second picture is only a preview of the first.
bool holdsSeveralPictures(const QString& path) {
  QImageReader reader(path);
  if (reader.imageCount() <= 1) return false;
  const qint64 first = pixelCount(reader.size());
  return reader.supportsAnimation() || (reader.jumpToImage(1) && pixelCount(reader.size()) >= first);
}

struct StoredPicture {
  QImage pixels;
  Orientation orientation;
};

/// `exifOrientation` is empty where the Exif data could not be read; Qt's reader, which looks for an orientation in
/// every directory, even that of the thumbnail, then tells it.
Expected<StoredPicture> decode(const std::string& path, std::string_view file,
                               std::optional<Orientation> exifOrientation) {
  QImageReader::setAllocationLimit(max_pixels * max_bytes_per_pixel >> 20);
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(false);
  const Orientation orientation = exifOrientation.value_or(reader.transformation());
  if (!reader.canRead()) {
    logError(log_category_docmgr, "Image reader: Can't read image format", path);
  } else if (pixelCount(reader.size()) > max_pixels) {
    return tooLarge(reader.size());
  } else if (const QImage pixels = reader.read(); !pixels.isNull()) {
    return StoredPicture{pixels, orientation};
  } else {
    logError(log_category_docmgr, "Image reader: Can't read image", path);
  }

  const QImage pixels = decodeWithOpenCv(file, orientation);
  if (pixelCount(pixels.size()) > max_pixels) return tooLarge(pixels.size());
  if (!pixels.isNull()) return StoredPicture{pixels, orientation};
  logError(log_category_docmgr, "OCV reader: Can't read image format", path);
  return failure(ErrorCode::not_supported, "The file is damaged, or is not a picture in a known format.");
}

/// A grey or CMYK profile would be wrong for the RGB result.
QByteArray rgbProfile(const Metadata& metadata, const QImage& pixels) {
  constexpr int color_space_offset = 16;
  const QByteArray profile = metadata.colorProfile.isEmpty() ? pixels.colorSpace().iccProfile() : metadata.colorProfile;
  return profile.mid(color_space_offset).startsWith("RGB ") ? profile : QByteArray();
}

QSize dotsPerMeter(const QImage& image) { return {image.dotsPerMeterX(), image.dotsPerMeterY()}; }

/// Cameras state the resolution in Exif alone, and Qt then reports that of the screen.
QSize resolution(const Metadata& metadata, const QImage& pixels, std::string_view file) {
  const QSize decoded = dotsPerMeter(pixels);
  const bool stated = decoded != dotsPerMeter(QImage(1, 1, QImage::Format_RGB888)) || statesResolution(file);
  return stated ? decoded : metadata.dotsPerMeter().value_or(decoded);
}

}  // namespace

Expected<Photo> readPhoto(const std::string& path) {
  const auto file = velantor::read_file(path);
  if (!file) return tl::unexpected(file.error());
  if (isCutOff(*file)) return failure(ErrorCode::io, "The file is incomplete.");
  if (holdsSeveralPictures(QString::fromStdString(path))) {
    return failure(ErrorCode::not_supported, "The file holds several pictures, and only one could be saved.");
  }

  const auto found = Metadata::read(*file);
  if (!found) logInfo(log_category_docmgr, "No readable metadata:", found.error().message());
  Metadata metadata = found.value_or(Metadata());

  const auto stored =
      decode(path, *file, metadata.holdsUnreadExif() ? std::nullopt : std::optional(metadata.orientation()));
  if (!stored) return tl::unexpected(stored.error());
  // The decoder found an orientation in Exif data that is carried over unread, and would be applied twice.
  if (metadata.holdsUnreadExif() && stored->orientation != metadata.orientation()) metadata.cannotKeep("orientation");
  metadata.colorProfile = rgbProfile(metadata, stored->pixels);

  QImage image = toUpright(stored->pixels.convertToFormat(QImage::Format_RGB888), stored->orientation);
  if (image.isNull()) {
    logError(log_category_docmgr, "OCV image convert: Can't convert image", path);
    return tooLarge(stored->pixels.size());
  }
  const std::uint16_t compression = isTiffFile(*file) ? tiffCompressionOf(*file) : 0;
  return Photo{std::move(image), resolution(metadata, stored->pixels, *file), metadata, compression};
}

#include "app/photo/photo_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <utility>

#include "app/photo/encoders.h"
#include "app/photo/file_format.h"
#include "app/photo/photo_reader.h"
#include "app/photo/png_chunks.h"
#include "app/photo/webp_chunks.h"
#include "base/files.h"

using velantor::Error;
using velantor::ErrorCode;

namespace {

constexpr int best_quality = 100;
/// The longest side of the picture that `trialRefusal` writes in place of the photograph's.
constexpr int trial_side = 32;

bool isGrey(const uchar* rgb) { return rgb[0] == rgb[1] && rgb[1] == rgb[2]; }
bool isBlackOrWhite(const uchar* rgb) { return isGrey(rgb) && (rgb[0] == 0 || rgb[0] == 255); }

/// Formats that Qt writes, but not as the picture that they are given: why OK refuses each. Where `holds` is given, the
/// format is refused only for a picture with a pixel that it does not hold, such as that of a film in colour, so that
/// a file without a look, or a grey one with a grey look, is saved whole.
struct UnfitFormat {
  std::string_view format;
  bool (*holds)(const uchar* rgb);
  std::string_view why;
};
constexpr UnfitFormat unfit_formats[] = {
    {"wbmp", nullptr, "A WBMP file holds one bit a pixel, black or white, so it cannot hold the film's colours."},
    // Qt's writer scales the picture to the largest square that it holds whose side is a power of two, at most 1024.
    {"icns", nullptr,
     "An ICNS file holds icons, and Velantor would write the picture as a single square icon of at most 1024 pixels "
     "a side, in place of what the file holds."},
    // Qt's writers make each pixel grey, or dither it to black and white.
    {"pgm", isGrey, "A PGM file holds only greys, so it cannot hold the film's colours."},
    {"pbm", isBlackOrWhite,
     "A PBM file holds one bit a pixel, black or white, so it cannot hold the edit's greys and colours."},
    {"xbm", isBlackOrWhite,
     "An XBM file holds one bit a pixel, black or white, so it cannot hold the edit's greys and colours."},
};

const UnfitFormat* unfitFormat(const QByteArray& format) {
  const std::string_view name(format.constData(), static_cast<std::size_t>(format.size()));
  const auto unfit = std::ranges::find(unfit_formats, name, &UnfitFormat::format);
  return unfit == std::end(unfit_formats) ? nullptr : unfit;
}

/// Why OK refuses to write the picture in the format, for a pixel that the format cannot hold; empty for none.
std::string unfitPixels(const QImage& picture, const QByteArray& format) {
  const UnfitFormat* unfit = unfitFormat(format);
  if (!unfit || !unfit->holds) return {};
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* row = rgb.constScanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      if (!unfit->holds(row + 3 * x)) return std::string(unfit->why);
    }
  }
  return {};
}

/// Named by the suffix, in lower case.
QByteArray formatOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().toLower().toUtf8();
}

/// JPEG, TIFF, PNG and WebP files are written by encoders of their own, all others by Qt. A new WebP file is read back
/// by Qt's plugin, which Qt lists among its writers.
bool writes(const QByteArray& format) {
  return format == "jpg" || format == "jpeg" || format == "tif" || format == "tiff" ||
         QImageWriter::supportedImageFormats().contains(format);
}

/// Through Qt's writer, which needs the resolution in the image, and so a copy of it. The copy has none of the texts
/// that Qt's reader gives a picture: they go in with the metadata, as they were.
velantor::Expected<QByteArray> encodeWithQt(const QImage& picture, const Photo& photo, const QByteArray& format) {
  QImage pixels(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
  pixels.setColorSpace({});  // The photograph's own profile goes in with the metadata, byte for byte.
  pixels.setDotsPerMeterX(photo.dotsPerMeter.width());
  pixels.setDotsPerMeterY(photo.dotsPerMeter.height());
  QBuffer encoded;
  QImageWriter writer(&encoded, format);
  writer.setQuality(best_quality);
  if (!writer.write(pixels))
    return velantor::failure(ErrorCode::not_supported, writer.errorString().toStdString() + ".");
  return encoded.data();
}

/// JPEG keeps the full chroma; TIFF keeps a lossless compression and is deflated where it had none; PNG is deflated on
/// all cores; WebP is lossless, at the fastest setting.
velantor::Expected<QByteArray> encode(const QImage& pixels, const Photo& photo, const QByteArray& format) {
  QByteArray file;
  if (format == "jpg" || format == "jpeg") {
    file = encodeJpeg(pixels, photo.dotsPerMeter, best_quality, ChromaSampling::full);
  } else if (format == "tif" || format == "tiff") {
    // With the resolution of the metadata where it has one, without a unit where it had none.
    const QSize dotsPerMeter = photo.metadata.statesImageResolution() ? QSize() : photo.dotsPerMeter;
    file = encodeTiff(pixels, dotsPerMeter, losslessTiffCompression(photo.tiffCompression), photo.tiffBigEndian);
  } else if (format == "png") {
    file = encodePng(pixels, photo.dotsPerMeter);
  } else if (format == "webp") {
    // Exiv2 can replace the profile of a WebP file, but damages one that has none, so the encoder writes it first.
    const QByteArray& profile = photo.metadata.colorProfile;
    file = encodeWebp(pixels, {profile.constData(), static_cast<std::size_t>(profile.size())});
  } else {
    return encodeWithQt(pixels, photo, format);
  }
  if (file.isEmpty()) return velantor::failure(ErrorCode::not_supported, "The picture could not be encoded.");
  return file;
}

/// The encoded picture, stored as `pixels` (RGB888) are, with the photograph's metadata, a new thumbnail of them and
/// its stated density, and all of that read back as the editor reads it when it opens the file.
velantor::Expected<std::string> withMetadata(const Photo& photo, const QImage& pixels, const QByteArray& encoded) {
  auto file =
      photo.metadata.withThumbnailOf(pixels).writeInto({encoded.constData(), static_cast<std::size_t>(encoded.size())});
  if (!file) return file;
  if (photo.density) setStatedDensity(*file, *photo.density);
  // So that a fault in writing the metadata costs a refusal, not what the file held.
  if (const std::string lost = lostInNewFile(photo, *file); !lost.empty()) {
    const std::string name = formatName(*file);
    return velantor::failure(ErrorCode::not_supported, "In the " + (name == "new" ? name : "new " + name) + " file, " +
                                                           lost + " would be lost or changed.");
  }
  return file;
}

/// What `writePhoto` puts in place of the photograph's file, made and checked in memory.
velantor::Expected<std::string> newFile(const Photo& photo, const std::string& path) {
  const QByteArray format = formatOf(path);
  // The pixels in the layout that the orientation tag describes.
  const QImage pixels = toStored(photo.image.convertToFormat(QImage::Format_RGB888), photo.metadata.orientation());
  // The encoded picture goes before the new file is decoded. Of a WebP file, which is not decoded, it stays to be
  // compared with what the new file holds.
  QByteArray webp;
  auto file = [&]() -> velantor::Expected<std::string> {
    auto encoded = encode(pixels, photo, format);
    if (!encoded) return tl::unexpected(encoded.error());
    auto made = withMetadata(photo, pixels, *encoded);
    if (format == "webp") webp = std::move(*encoded);
    return made;
  }();
  if (!file) return file;
  // Read back as the editor reads the format when it opens it. A PNG or WebP file of the editor's own encoder is read
  // as its decoder checks it, without decoding the pixels again, which would take longer than all the rest.
  const auto width = static_cast<std::uint32_t>(pixels.width()), height = static_cast<std::uint32_t>(pixels.height());
  const bool readsBack = format == "png" ? pngHoldsRgbPicture(*file, width, height)
                         : format == "webp"
                             ? webpHoldsPicture(*file, {webp.constData(), std::size_t(webp.size())}, width, height)
                             : decodedSize(*file, format, path) == pixels.size();
  if (!readsBack) {
    return velantor::failure(ErrorCode::not_supported,
                             "The new file does not read back as the picture that was written.");
  }
  return file;
}

}  // namespace

std::string lostInNewFile(const Photo& photo, std::string_view file) {
  // The JFIF header of a JPEG file goes back whole, with the metadata. A pHYs chunk does too, but is told first as
  // what it states.
  const bool phys = photo.density && photo.density->header == StatedDensity::Header::phys;
  if (phys && file.starts_with(png_signature) && statedDensity(file) != photo.density) {
    return "the photograph's resolution";
  }
  const auto written = Metadata::read(file);
  return photo.metadata.lostIn(written.value_or(Metadata()));
}

Error refusalToWrite(const Photo& photo, const std::string& path) {
  const QByteArray format = formatOf(path);
  if (format.isEmpty()) {
    return Error(ErrorCode::not_supported,
                 "The file's name has no suffix such as \".jpg\", so Velantor cannot tell which format to write.");
  }
  if (!writes(format)) {
    return Error(ErrorCode::not_supported, "Velantor cannot write " + format.toUpper().toStdString() + " files.");
  }
  if (const UnfitFormat* unfit = unfitFormat(format); unfit && !unfit->holds) {
    return Error(ErrorCode::not_supported, std::string(unfit->why));
  }
  if (std::string reasons = photo.metadata.refusal(); !reasons.empty()) {
    return Error(ErrorCode::not_supported, std::move(reasons));
  }
  return Error();
}

std::string trialRefusal(const Photo& photo, const std::string& path) {
  if (refusalToWrite(photo, path)) return {};
  const QByteArray format = formatOf(path);
  // Of the photograph's shape, so that the new thumbnail is framed as OK's will be.
  const QSize size = photo.image.size().scaled(trial_side, trial_side, Qt::KeepAspectRatio).expandedTo({1, 1});
  const QImage small = photo.image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QImage pixels = toStored(small.convertToFormat(QImage::Format_RGB888), photo.metadata.orientation());
  const auto encoded = encode(pixels, photo, format);
  if (!encoded) return {};  // A fault of the encoder, which OK tells with the picture itself.
  const auto file = withMetadata(photo, pixels, *encoded);
  return file ? std::string() : file.error().message();
}

Error writePhoto(const Photo& photo, const std::string& path) {
  if (Error refusal = refusalToWrite(photo, path)) return refusal;
  if (std::string unfit = unfitPixels(photo.image, formatOf(path)); !unfit.empty()) {
    return Error(ErrorCode::not_supported, std::move(unfit));
  }
  const auto file = newFile(photo, path);
  if (!file) return file.error();
  return velantor::replace_file(path, *file);
}

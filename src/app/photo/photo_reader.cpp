#include "app/photo/photo_reader.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <future>
#include <optional>
#include <vector>

#include "app/logger.h"
#include "app/photo/bmp_reader.h"
#include "app/photo/encoders.h"
#include "app/photo/file_format.h"
#include "app/photo/icon_file.h"
#include "app/photo/jpeg_damage.h"
#include "app/photo/jpeg_scans.h"
#include "app/photo/jpeg_segments.h"
#include "app/photo/opencv_reader.h"
#include "app/photo/pam_file.h"
#include "app/photo/png_chunks.h"
#include "app/photo/stated_size.h"
#include "app/photo/tga_file.h"
#include "app/photo/tiff_reader.h"
#include "app/photo/xbm_file.h"
#include "app/photo/xpm_file.h"
#include "base/files.h"

using velantor::ErrorCode;
using velantor::Expected;
using velantor::failure;
using velantor::log_category_docmgr;

namespace {

/// libjpeg-turbo's own limit for pictures from untrusted sources (in its TurboJPEG API): cameras and programs write a
/// few dozen scans at most, and each one is decoded over the whole picture. At 24 megapixels djpeg takes about 12 ms a
/// scan (1.5 s for 190 scans, 6.2 s for 570, a coefficient each), so at the largest picture that the editor opens
/// 500 scans take about a minute.
constexpr std::size_t max_scans = 500;

/// The largest texture of common GPUs. A header that claims more is refused before any memory is asked for.
constexpr qint64 max_pixels = 16384 * 16384;
constexpr int max_bytes_per_pixel = 16;

qint64 pixelCount(QSize size) { return size.isValid() ? qint64{size.width()} * size.height() : 0; }

auto tooLarge(QSize size) {
  return failure(ErrorCode::not_supported, "The picture is too large: " + std::to_string(size.width()) + " x " +
                                               std::to_string(size.height()) + " pixels.");
}

/// Pages, frames or further pictures of a TIFF file, which saving would destroy. A TIFF file states what each of its
/// pictures is, and each picture of an icon is one of its own, at a size of its own; in other formats a smaller second
/// picture is only a preview of the first.
bool holdsSeveralPictures(const QString& path, std::string_view file) {
  if (isTiffFile(file)) {
    const TiffReader tiff(file);
    if (tiff.isOpen()) return tiff.holdsFurtherPictures();
  }
  if (const auto pictures = iconPictureCount(file)) return *pictures > 1;
  if (holdsPngAnimation(file)) return true;
  QImageReader reader(path);
  if (reader.imageCount() <= 1) return false;
  const qint64 first = pixelCount(reader.size());
  return reader.supportsAnimation() || (reader.jumpToImage(1) && pixelCount(reader.size()) >= first);
}

/// All but the formats that hold no metadata and that Qt writes: BMP, PBM, PGM, PPM, XBM, XPM, ICO and CUR by their
/// contents, and WBMP, which has none, and ICNS by Qt's names for them.
bool holdsMetadata(const std::string& path, std::string_view file) {
  constexpr std::string_view none[] = {"BM", "P1", "P2", "P3", "P4", "P5", "P6"};
  const QByteArray format = QImageReader::imageFormat(QString::fromStdString(path));
  return format != "wbmp" && format != "icns" &&
         std::ranges::none_of(none, [&](std::string_view start) { return file.starts_with(start); }) &&
         !isXbmFile(file) && !isXpmFile(file) && !isIconFile(file);
}

/// Why the metadata of a file that Exiv2 cannot open cannot be kept.
std::string unreadableMetadata(const std::string& path, std::string_view file) {
  const bool bigTiff =
      file.starts_with(std::string_view("II\x2b\0", 4)) || file.starts_with(std::string_view("MM\0\x2b", 4));
  const std::string format =
      bigTiff ? "BigTIFF" : QImageReader::imageFormat(QString::fromStdString(path)).toUpper().toStdString();
  return "Velantor cannot read the metadata of " + (format.empty() ? "such" : format) +
         " files, so any Exif, IPTC or XMP data in this one would be lost.";
}

struct StoredPicture {
  QImage pixels;
  Orientation orientation;
  /// What the decoder read of the orientation, where it reads one: as it reads the new file too.
  std::optional<Orientation> decoderOrientation;
  /// The decoder's own words for what it found damaged or missing in the pixels, which it made up; empty for none.
  std::string damage;
  /// What the file's own account of its coding shows missing, where the decoder says nothing; empty for none.
  std::string uncoded;
  /// Why OK would not write over the file what was decoded of it, where the editor cannot know that it read what the
  /// file holds, in sentences for the user; empty for none.
  std::vector<std::string> refusals;
  QByteArray colourProfile;  ///< One that the decoder found where Exiv2 does not look; empty for none.
};

/// Qt's reader takes some layouts of TIFF files for others, and cannot read BigTIFF.
Expected<StoredPicture> decodeTiff(TiffReader& tiff, const std::string& path, std::optional<Orientation> exif) {
  if (pixelCount(tiff.size()) > max_pixels) return tooLarge(tiff.size());
  auto pixels = tiff.read();
  if (!pixels) {
    logError(log_category_docmgr, "TIFF reader: Can't read image", path);
    return tl::unexpected(pixels.error());
  }
  StoredPicture stored{std::move(*pixels), exif.value_or(tiff.orientation()), tiff.orientation(), tiff.damage()};
  stored.uncoded = tiff.uncoded();
  if (const std::string lost = tiff.metadataDamage(); !lost.empty()) {
    stored.refusals.push_back("The file's metadata is damaged (the decoder says \"" + lost + "\"), and would be lost.");
  }
  if (!tiff.statesColours()) {
    stored.refusals.push_back(
        "The file does not say how its colours are stored, so the picture shown is a guess, which OK would write "
        "over what the file holds.");
  }
  return stored;
}

Expected<StoredPicture> decodeWithOpenCvOnly(const std::string& path, std::string_view file, Orientation orientation) {
  const QImage pixels = decodeWithOpenCv(file, orientation);
  if (pixelCount(pixels.size()) > max_pixels) return tooLarge(pixels.size());
  if (!pixels.isNull()) return StoredPicture{pixels, orientation, std::nullopt};
  logError(log_category_docmgr, "OCV reader: Can't read image format", path);
  return failure(ErrorCode::not_supported, "The file is damaged, or is not a picture in a known format.");
}

/// Why OK must not write what Qt's reader decoded of an icon or an XPM file, where it does not read what the file
/// states; empty where it does.
std::string doubtOfQtsReading(std::string_view file) {
  if (isIconFile(file)) return iconRefusal(file);
  const std::string flaw = isXpmFile(file) ? xpmColourFlaw(file) : "";
  if (flaw.empty()) return {};
  return "Part of the picture is damaged or missing (" + flaw +
         "), and OK would write what the decoder made of it over what the file holds.";
}

/// `reader` is Qt's over the same bytes as `file`, and does not turn the picture.
Expected<StoredPicture> decodeWithQt(const std::string& path, std::string_view file, QImageReader& reader,
                                     Orientation orientation) {
  if (const std::string how = jpegUndecodable(file); !how.empty()) {
    return failure(ErrorCode::not_supported, "The JPEG file holds its pixels " + how + ", which cannot be decoded.");
  }
  if (!reader.canRead()) {
    logError(log_category_docmgr, "Image reader: Can't read image format", path);
    return decodeWithOpenCvOnly(path, file, orientation);
  }
  if (pixelCount(reader.size()) > max_pixels) return tooLarge(reader.size());
  if (jpegShorterThanItsFrame(file)) return failure(ErrorCode::io, "The file is incomplete.");
  if (const std::size_t scans = jpegScanCount(file); scans > max_scans) {
    return failure(
        ErrorCode::not_supported,
        "The JPEG file is stored in " + std::to_string(scans) +
            " scans, far more than cameras and programs write, and Velantor opens no JPEG file of more than " +
            std::to_string(max_scans) + ", as each scan is decoded over the whole picture again.");
  }
  // Qt's reader and OpenCV tell nothing of what libjpeg warns of, nor libjpeg of all that is missing. Both are asked on
  // threads of their own beside them, as they take longer.
  std::future<std::string> damage, uncoded;
  if (file.starts_with(jpeg_start)) {
    damage = std::async(std::launch::async, jpegDamage, file);
    uncoded = std::async(std::launch::async, jpegUncoded, file);
  }
  Expected<StoredPicture> stored = failure(ErrorCode::not_supported, "");
  if (const QImage pixels = reader.read(); !pixels.isNull()) {
    std::optional<Orientation> read;
    if (reader.supportsOption(QImageIOHandler::ImageTransformation)) read = reader.transformation();
    stored = StoredPicture{pixels, orientation, read};
  } else {
    logError(log_category_docmgr, "Image reader: Can't read image", path);
    stored = decodeWithOpenCvOnly(path, file, orientation);
  }
  if (damage.valid() && stored) {
    stored->damage = damage.get();
    stored->uncoded = uncoded.get();
  }
  if (stored) {
    if (std::string doubt = doubtOfQtsReading(file); !doubt.empty()) stored->refusals.push_back(std::move(doubt));
  }
  return stored;
}

/// Qt's reader misreads some layouts of BMP files and makes up what runs leave out, so the editor reads them itself,
/// and also the BMP picture of an icon, whose colours Qt's reader premultiplies by the mask. A kind that it cannot read
/// exactly is shown as another decoder makes it, and refused.
Expected<StoredPicture> decodeBmp(const std::string& path, std::string_view file, QImageReader& reader,
                                  Orientation orientation, std::optional<std::string_view> iconPicture = std::nullopt) {
  BmpPicture bmp = iconPicture ? readIconBmp(*iconPicture, max_pixels) : readBmp(file, max_pixels);
  if (pixelCount(bmp.size) > max_pixels) return tooLarge(bmp.size);
  const bool ours = !bmp.pixels.isNull();
  Expected<StoredPicture> stored = ours ? Expected<StoredPicture>(StoredPicture{std::move(bmp.pixels), orientation})
                                        : decodeWithQt(path, file, reader, orientation);
  const std::string format = !iconPicture ? "BMP" : file[2] == 1 ? "ICO" : "CUR";
  const std::string inexact =
      bmp.inexact.empty() ? "" : "Velantor cannot read this kind of " + format + " file exactly (" + bmp.inexact + ")";
  if (!stored) return inexact.empty() ? stored : failure(ErrorCode::not_supported, inexact + ".");
  stored->damage = bmp.damage;
  if (!inexact.empty())
    stored->refusals.push_back(inexact + ", and OK would write over it what another decoder made of it.");
  if (ours && iconPicture) {
    if (std::string doubt = iconRefusal(file); !doubt.empty()) stored->refusals.push_back(std::move(doubt));
  }
  if (!bmp.lostColours.empty()) stored->refusals.push_back(bmp.lostColours);
  stored->colourProfile = bmp.colourProfile;
  return stored;
}

/// Qt's reader takes other numbers of an XBM file for its size, and scrambles long lines, so the editor reads what
/// it can itself. A file that it cannot read exactly is shown as Qt's reader makes it, where it reads it, and refused.
Expected<StoredPicture> decodeXbm(const std::string& path, std::string_view file, QImageReader& reader,
                                  Orientation orientation) {
  XbmReading xbm = readXbm(file);
  if (xbm.outcome == XbmReading::Outcome::incomplete) return failure(ErrorCode::io, "The file is incomplete.");
  if (xbm.outcome == XbmReading::Outcome::read) {
    if (pixelCount(xbm.picture.size()) > max_pixels) return tooLarge(xbm.picture.size());
    return StoredPicture{std::move(xbm.picture), orientation, std::nullopt};
  }
  if (!reader.canRead()) {
    return failure(ErrorCode::not_supported, "Velantor cannot read this XBM file: " + xbm.doubt + ".");
  }
  Expected<StoredPicture> stored = decodeWithQt(path, file, reader, orientation);
  if (stored) stored->refusals.push_back("Velantor cannot read this XBM file exactly: " + xbm.doubt + ".");
  return stored;
}

/// OpenCV's decoder, the only one of PAM files, reads few kinds of them as they stand.
Expected<StoredPicture> decodePam(const std::string& path, std::string_view file, Orientation orientation) {
  const PamDecoding pam = pamDecoding(file);
  if (!pam.refusal.empty()) return failure(ErrorCode::not_supported, pam.refusal);
  Expected<StoredPicture> stored = decodeWithOpenCvOnly(path, file, orientation);
  if (stored && pam.swapsRedAndBlue) stored->pixels = std::move(stored->pixels).rgbSwapped();
  return stored;
}

/// `exif` is empty where the Exif data could not be read; the decoder, where it reads an orientation of its own, then
/// tells it. Qt's reader looks for one in every directory, even in that of the thumbnail. `reader` is Qt's over the
/// same bytes as `file`.
Expected<StoredPicture> decode(const std::string& path, std::string_view file, QImageReader& reader,
                               std::optional<Orientation> exif) {
  if (isTiffFile(file)) {
    if (TiffReader tiff(file); tiff.isOpen()) return decodeTiff(tiff, path, exif);
  }
  // Qt's reader makes the pixels of a PNG file's transparent colour black, and scrambles those of 16-bit RGB.
  if (holdsPngColourKey(file)) return decodeWithOpenCvOnly(path, file, exif.value_or(Orientation()));
  reader.setAutoTransform(false);
  const Orientation orientation = exif.value_or(reader.transformation());
  if (file.starts_with("BM")) return decodeBmp(path, file, reader, orientation);
  if (const auto picture = iconBmpPicture(file)) return decodeBmp(path, file, reader, orientation, picture);
  if (isXbmFile(file)) return decodeXbm(path, file, reader, orientation);
  if (isPamFile(file)) return decodePam(path, file, orientation);
  // Qt's reader is the only one of TGA files.
  const bool namedTga = QFileInfo(QString::fromStdString(path)).suffix().compare("tga", Qt::CaseInsensitive) == 0;
  if (std::string refusal = tgaRefusal(file, namedTga); !refusal.empty()) {
    return failure(ErrorCode::not_supported, std::move(refusal));
  }
  if (const std::string symbol = isXpmFile(file) ? xpmSymbolOnly(file) : ""; !symbol.empty()) {
    return failure(ErrorCode::not_supported,
                   "Velantor cannot read this kind of XPM file (a colour is given only by a symbolic name, \"" +
                       symbol + "\", for which the format leaves the colour to the program that shows the picture).");
  }
  return decodeWithQt(path, file, reader, orientation);
}

/// A grey or CMYK profile would be wrong for the RGB result.
QByteArray rgbProfile(const Metadata& metadata, const StoredPicture& stored) {
  constexpr int color_space_offset = 16;
  const QByteArray profile = !metadata.colorProfile.isEmpty()  ? metadata.colorProfile
                             : !stored.colourProfile.isEmpty() ? stored.colourProfile
                                                               : stored.pixels.colorSpace().iccProfile();
  return profile.mid(color_space_offset).startsWith("RGB ") ? profile : QByteArray();
}

/// Whether the editor turned the picture as the file's readers will. Exif data that Exiv2 read tells for certain where
/// its orientation has the type that the standard gives it; another type of number only where the decoder, which may
/// read it as if it were of the standard's type, agrees. Exif data that Exiv2 cannot read is known only through a
/// decoder that read it, and is carried over as it was: the pixels go back as they were stored only where the decoder
/// found no orientation in it.
bool orientationIsCertain(const Metadata& metadata, const StoredPicture& stored) {
  const bool agreed = stored.decoderOrientation == metadata.orientation();
  if (metadata.holdsUnreadExif()) return agreed;
  return metadata.statesOrientationPlainly() || (metadata.statesOrientationAsNumber() && agreed);
}

QSize dotsPerMeter(const QImage& image) { return {image.dotsPerMeterX(), image.dotsPerMeterY()}; }

/// Cameras state the resolution in Exif alone, and Qt then reports that of the screen. None for a file that states
/// none.
QSize resolution(const Metadata& metadata, const QImage& pixels, std::string_view file) {
  const QSize decoded = dotsPerMeter(pixels);
  const bool stated = decoded != dotsPerMeter(QImage(1, 1, QImage::Format_RGB888)) || statesResolution(file);
  return stated ? decoded : metadata.dotsPerMeter().value_or(QSize(0, 0));
}

}  // namespace

void raiseDecoderLimits() { QImageReader::setAllocationLimit(max_pixels * max_bytes_per_pixel >> 20); }

QSize decodedSize(std::string_view file, const QByteArray& format, const std::string& path) {
  QByteArray bytes = QByteArray::fromRawData(file.data(), std::ssize(file));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  const auto stored = decode(path, file, reader, std::nullopt);
  return stored ? stored->pixels.size() : QSize();
}

velantor::Error exceedingSide(QSize size, int largestSide) {
  if (largestSide <= 0 || std::max(size.width(), size.height()) <= largestSide) return velantor::Error();
  using std::to_string;
  return velantor::Error(ErrorCode::not_supported, "The picture is " + to_string(size.width()) + " x " +
                                                       to_string(size.height()) +
                                                       " pixels, and the graphics device takes at most " +
                                                       to_string(largestSide) + " pixels a side.");
}

Expected<Photo> readPhoto(const std::string& path, int largestSide) {
  const auto file = velantor::read_file(path);
  if (!file) return tl::unexpected(file.error());
  if (isCutOff(*file)) return failure(ErrorCode::io, "The file is incomplete.");
  if (const std::string damage = pngDamage(*file); !damage.empty()) {
    return failure(ErrorCode::io, "The file is damaged: " + damage + ".");
  }
  if (holdsSeveralPictures(QString::fromStdString(path), *file)) {
    return failure(ErrorCode::not_supported, "The file holds several pictures, and OK would keep only one.");
  }

  const auto found = Metadata::read(*file);
  if (!found) logInfo(log_category_docmgr, "No readable metadata:", found.error().message());
  Metadata metadata = found.value_or(Metadata());
  // Exiv2 reads every format that holds none, but not all that hold some, such as BigTIFF.
  if (!found && holdsMetadata(path, *file)) metadata.cannotKeep(unreadableMetadata(path, *file));

  QImageReader reader(QString::fromStdString(path));
  const std::optional<Orientation> exif =
      metadata.holdsUnreadExif() ? std::nullopt : std::optional(metadata.orientation());
  const QSize stated = statedSize(*file, reader.format());
  if (pixelCount(stated) > max_pixels) return tooLarge(stated);
  // Said of the picture upright, as after the decoding.
  const bool turned = exif && exif->testFlag(QImageIOHandler::TransformationRotate90);
  if (velantor::Error tooLong = exceedingSide(turned ? stated.transposed() : stated, largestSide)) {
    return tl::unexpected(std::move(tooLong));
  }
  const auto stored = decode(path, *file, reader, exif);
  if (!stored) return tl::unexpected(stored.error());
  if (!orientationIsCertain(metadata, *stored)) {
    metadata.cannotKeep(
        "The file states its orientation in a way that other programs read differently, so the saved picture would "
        "stand the wrong way up in some of them.");
  }
  const auto damaged = [&](const std::string& why) {
    metadata.cannotKeep("Part of the picture is damaged or missing (" + why +
                        "), and OK would write the filled-in picture over what the file still holds.");
  };
  if (!stored->damage.empty()) {
    damaged("the decoder says \"" + stored->damage + "\"");
  } else if (!stored->uncoded.empty()) {
    damaged(stored->uncoded);
  } else if (const std::string uncoded = pngUncoded(*file); !uncoded.empty()) {
    damaged(uncoded);  // Decoders make up the colours of such pixels, and Qt's reader their indexes too.
  }
  for (const std::string& refusal : stored->refusals) metadata.cannotKeep(refusal);
  metadata.colorProfile = rgbProfile(metadata, *stored);

  QImage image = toUpright(stored->pixels.convertToFormat(QImage::Format_RGB888), stored->orientation);
  if (image.isNull()) {
    logError(log_category_docmgr, "OCV image convert: Can't convert image", path);
    return tooLarge(stored->pixels.size());
  }
  const std::uint16_t compression = isTiffFile(*file) ? tiffCompressionOf(*file) : 0;
  return Photo{std::move(image), resolution(metadata, stored->pixels, *file),  metadata,
               compression,      isTiffFile(*file) && file->starts_with("MM"), statedDensity(*file)};
}

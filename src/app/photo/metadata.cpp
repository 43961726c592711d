#include "app/photo/metadata.h"

#include <algorithm>
#include <cmath>
#include <exiv2/exiv2.hpp>
#include <utility>

#include "app/photo/file_format.h"
#include "app/photo/thumbnail.h"

using velantor::ErrorCode;
using velantor::Expected;
using velantor::failure;

struct Metadata::Tags {
  Exiv2::ExifData exif;
  std::string exifBlock;  ///< The same as it was stored: written anew, a maker note could lose its offsets.
  Exiv2::ByteOrder byteOrder = Exiv2::invalidByteOrder;
  Exiv2::IptcData iptc;
  std::string xmpPacket;  ///< Kept as text: written anew, it could outgrow a JPEG segment.
  std::string comment;
  std::vector<TextSection> texts;
  bool fromTiff = false;

  bool empty() const { return exif.empty() && iptc.empty() && xmpPacket.empty() && comment.empty() && texts.empty(); }
};

namespace {

/// The tags of a TIFF directory that tell how its pixels are stored, or that hold more of them.
constexpr std::pair<std::uint16_t, std::uint16_t> pixel_tag_ranges[] = {
    {0x00fe, 0x010a},  // NewSubfileType to FillOrder
    {0x0111, 0x0111},  // StripOffsets
    {0x0115, 0x0119},  // SamplesPerPixel to MaxSampleValue
    {0x011c, 0x011c},  // PlanarConfiguration
    {0x0120, 0x0125},  // FreeOffsets to T6Options
    {0x0129, 0x0129},  // PageNumber
    {0x013d, 0x013d},  // Predictor
    {0x0140, 0x015b},  // ColorMap, tiles, SubIFDs, inks, sample formats, JPEGTables
    {0x0200, 0x0214},  // JPEG and YCbCr parameters
    {0x935c, 0x935c},  // ImageSourceData: layers, which would be shown in place of the edit
};

/// In a TIFF file XMP and the colour profile are tags too. They are written from their own members.
constexpr std::uint16_t xmp_tag = 0x02bc;
constexpr std::uint16_t color_profile_tag = 0x8773;

/// Whether the tag describes the pixels of the file that it came from, and so would corrupt another TIFF file.
bool belongsToOldPixels(const Exiv2::Exifdatum& datum) {
  const std::string group = datum.groupName();
  if (group != "Image") return group == "Thumbnail" || group.starts_with("Image") || group.starts_with("Sub");
  const std::uint16_t tag = datum.tag();
  return tag == xmp_tag || tag == color_profile_tag ||
         std::ranges::any_of(pixel_tag_ranges, [&](auto range) { return range.first <= tag && tag <= range.second; });
}

/// The portable tags of `old`, and those of `fresh` that it has no value for.
Exiv2::ExifData merged(const Exiv2::ExifData& old, const Exiv2::ExifData& fresh) {
  Exiv2::ExifData result;
  for (const auto& datum : old) {
    if (!belongsToOldPixels(datum)) result.add(datum);
  }
  for (const auto& datum : fresh) {
    if (result.findKey(Exiv2::ExifKey(datum.key())) == result.end()) result.add(datum);
  }
  return result;
}

std::optional<double> number(const Exiv2::ExifData& exif, const char* key) {
  const auto datum = exif.findKey(Exiv2::ExifKey(key));
  if (datum == exif.end() || datum->count() == 0) return std::nullopt;
  return datum->toFloat();
}

const Exiv2::byte* bytesOf(const auto& text) { return reinterpret_cast<const Exiv2::byte*>(text.data()); }

/// The image works on the memory of `file`: it must outlive the image, and `writeMetadata` may change it.
std::unique_ptr<Exiv2::Image> open(std::string_view file) {
  auto image = Exiv2::ImageFactory::open(bytesOf(file), static_cast<long>(file.size()));
  image->readMetadata();
  return std::unique_ptr<Exiv2::Image>(image.release());
}

template <class Format>
bool is(const Exiv2::Image& image) {
  return dynamic_cast<const Format*>(&image) != nullptr;
}

std::string encoded(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, order == Exiv2::bigEndian ? order : Exiv2::littleEndian, exif);
  return {blob.begin(), blob.end()};
}

}  // namespace

Metadata::Metadata() : tags_(std::make_shared<Tags>()) {}

Expected<Metadata> Metadata::read(std::string_view file) try {
  Exiv2::XmpParser::initialize();  // Not thread-safe, and here it comes before any render reads a film's XMP.
  const auto image = open(file);
  // Only the non-const getter serialises XMP that did not come as a packet.
  const std::string packet = std::as_const(*image).xmpPacket();
  Metadata metadata;
  metadata.tags_ = std::make_shared<Tags>(Tags{.exif = image->exifData(),
                                               .exifBlock = std::string(findExifBlock(file)),
                                               .byteOrder = image->byteOrder(),
                                               .iptc = image->iptcData(),
                                               .xmpPacket = packet.empty() ? image->xmpPacket() : packet,
                                               .comment = image->comment(),
                                               .texts = findTextSections(file),
                                               .fromTiff = is<Exiv2::TiffImage>(*image)});
  const Exiv2::DataBuf& profile = *image->iccProfile();
  metadata.colorProfile = QByteArray(reinterpret_cast<const char*>(profile.pData_), profile.size_);
  return metadata;
} catch (const std::exception& exception) {
  return failure(ErrorCode::parse, exception.what());
}

Expected<std::string> Metadata::writeInto(std::string_view file) const try {
  std::string result(file);
  if (tags_->empty() && colorProfile.isEmpty()) return result;

  const auto image = open(result);
  const bool tiff = is<Exiv2::TiffImage>(*image);
  const bool png = is<Exiv2::PngImage>(*image);
  const bool jpeg = is<Exiv2::JpegImage>(*image);
  const Exiv2::ExifData exif = tiff || tags_->fromTiff ? merged(tags_->exif, image->exifData()) : tags_->exif;
  if (!jpeg && !png) image->setExifData(exif);
  if (!png && !colorProfile.isEmpty()) {
    Exiv2::DataBuf profile(bytesOf(colorProfile), static_cast<long>(colorProfile.size()));
    image->setIccProfile(profile, false);
  }
  image->setIptcData(tags_->iptc);
  image->writeXmpFromPacket(true);
  image->xmpPacket() = tags_->xmpPacket;
  image->xmpData().setPacket(tags_->xmpPacket);
  if (jpeg) image->setComment(tags_->comment);
  image->writeMetadata();

  std::string written(reinterpret_cast<const char*>(image->io().mmap()), image->io().size());
  insertTextSections(written, tags_->texts);
  if ((jpeg || png) && !exif.empty()) {
    insertExifBlock(written, tags_->exifBlock.empty() ? encoded(exif, tags_->byteOrder) : tags_->exifBlock);
  }
  // Exiv2 would leave a PNG's profile without a name, and libpng then ignores it.
  if (png && !colorProfile.isEmpty()) insertPngProfile(written, colorProfile.toStdString());

  // Exiv2 passes over some of what a format has no place for.
  const auto back = read(written);
  if (!back) return tl::unexpected(back.error());
  const std::pair<const char*, bool> kept[] = {
      {"Exif data", back->tags_->exif.empty() <= tags_->exif.empty() && back->orientation() == orientation()},
      {"IPTC data", back->tags_->iptc.size() >= tags_->iptc.size()},
      {"XMP data", back->tags_->xmpPacket.empty() <= tags_->xmpPacket.empty()},
      {"colour profile", back->colorProfile == colorProfile},
  };
  for (const auto& [what, isKept] : kept) {
    if (!isKept) return failure(ErrorCode::not_supported, std::string("The format cannot hold the ") + what);
  }
  return written;
} catch (const std::exception& exception) {
  return failure(ErrorCode::not_supported, exception.what());
}

Metadata Metadata::withThumbnailOf(const QImage& stored) const try {
  constexpr std::size_t most = 65'527;  // A JPEG segment less its length and "Exif\0\0".
  const auto inThumbnail = [](const Exiv2::Exifdatum& datum) { return datum.groupName() == "Thumbnail"; };
  const std::string_view inBlock = thumbnailIn(tags_->exifBlock);
  if (inBlock.empty() && std::ranges::none_of(tags_->exif, inThumbnail)) return *this;

  auto tags = std::make_shared<Tags>(*tags_);
  Exiv2::ExifThumb thumbnail(tags->exif);
  const Exiv2::DataBuf decoded = inBlock.empty() ? thumbnail.copy() : Exiv2::DataBuf();
  const QByteArray old = inBlock.empty() ? QByteArray(reinterpret_cast<const char*>(decoded.pData_), decoded.size_)
                                         : QByteArray(inBlock.data(), std::ssize(inBlock));
  const std::size_t rest = tags->exifBlock.empty() ? most / 2 : tags->exifBlock.size() - inBlock.size();
  const auto fresh = thumbnailLike(old, stored, rest < most ? most - rest : 0);
  tags->exifBlock = withThumbnail(std::move(tags->exifBlock), fresh);
  fresh ? thumbnail.setJpegThumbnail(bytesOf(*fresh), fresh->size()) : thumbnail.erase();
  Metadata result = *this;
  result.tags_ = std::move(tags);
  return result;
} catch (const std::exception&) {
  return *this;
}

Orientation Metadata::orientation() const {
  return orientationFromExif(std::lround(number(tags_->exif, "Exif.Image.Orientation").value_or(1)));
}

std::optional<QSize> Metadata::dotsPerMeter() const {
  constexpr double unit_inch = 2, unit_centimeter = 3, highest = 1e7;
  const double unit = number(tags_->exif, "Exif.Image.ResolutionUnit").value_or(unit_inch);
  const double unitsPerMeter = unit == unit_inch ? 1 / 0.0254 : unit == unit_centimeter ? 100 : 0;
  const double x = number(tags_->exif, "Exif.Image.XResolution").value_or(0) * unitsPerMeter;
  const double y = number(tags_->exif, "Exif.Image.YResolution").value_or(0) * unitsPerMeter;
  if (!(x >= 1 && y >= 1 && x < highest && y < highest)) return std::nullopt;
  return QSize(qRound(x), qRound(y));
}

#include "app/photo/metadata.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <exiv2/exiv2.hpp>
#include <iterator>
#include <numeric>
#include <ranges>
#include <span>
#include <utility>

#include "app/logger.h"
#include "app/photo/file_format.h"
#include "app/photo/jpeg_segments.h"
#include "app/photo/maker_notes.h"
#include "app/photo/photoshop_resources.h"
#include "app/photo/png_chunks.h"
#include "app/photo/thumbnail.h"
#include "app/photo/tiff_entries.h"
#include "app/photo/tiff_layout.h"
#include "app/photo/webp_chunks.h"

using velantor::ErrorCode;
using velantor::Expected;
using velantor::failure;

struct Metadata::Tags {
  Exiv2::ExifData exif;
  std::string exifBlock;  ///< The same as it was stored: written anew, a maker note could lose its offsets.
  std::string exifLead;   ///< What a WebP file's Exif chunk holds in front of the block: "Exif\0\0", or nothing.
  Exiv2::ByteOrder byteOrder = Exiv2::invalidByteOrder;
  Exiv2::IptcData iptc;
  std::string xmpPacket;  ///< Kept as text: written anew, it could outgrow a JPEG segment.
  std::vector<TextSection> texts;
  bool fromTiff = false;
  bool fromPng = false;
  bool ownProfile =
      false;  ///< Whether the file held a colour profile, not only the chunks that a decoder makes one of.
  std::string profileName;         ///< Of a PNG file's colour profile.
  std::string photoshop;           ///< The resource blocks of a JPEG file with its IPTC data, as they were.
  std::string trailers;            ///< Those of other programs after the picture of a JPEG file, as they were.
  std::optional<JfifHeader> jfif;  ///< That of a JPEG file, or that it had none, in place of the encoder's.
  /// A TIFF file's IPTC tag and Photoshop resources as they were stored, which go back byte for byte: written anew,
  /// the two copies of IPTC that some files hold would become one, and a digest of them would no longer match.
  std::vector<TiffEntry> tiffBlocks;
  std::string makerNote;  ///< A TIFF file's, as it was stored.
  /// Where it stands and what its entries reach, which a new TIFF file holds at the same offsets.
  MakerNoteReach makerNoteReach;
  std::vector<std::string> unreadable;  ///< Why what the file holds cannot go back, in sentences for the user.

  bool empty() const {
    return exif.empty() && exifBlock.empty() && iptc.empty() && xmpPacket.empty() && texts.empty() &&
           photoshop.empty() && trailers.empty() && !jfif;
  }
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
    {0x0200, 0x0214},  // JPEG and YCbCr parameters, ReferenceBlackWhite
    {0x80e3, 0x80e6},  // SGI's Matteing, DataType, ImageDepth and TileDepth
    {0x828d, 0x828e},  // CFARepeatPatternDim, CFAPattern
    {0x8828, 0x8828},  // OECF: how the values were made from the light
    {0x9102, 0x9102},  // CompressedBitsPerPixel
    {0x935c, 0x935c},  // ImageSourceData: layers, which would be shown in place of the edit
};

}  // namespace

bool isPixelTag(std::uint16_t tag) {
  return std::ranges::any_of(pixel_tag_ranges, [&](auto range) { return range.first <= tag && tag <= range.second; });
}

namespace {

/// TransferFunction has a table for each value of a sample, so it holds only for 8 bits.
constexpr std::uint16_t transfer_function_tag = 0x012d;
constexpr long eight_bit_values = 256;

/// The tags of the first TIFF directory that Exiv2 takes from the file that it writes into, not from the Exif data.
/// Of those, these still describe the new pixels: the resolution, the colours and the sensor.
constexpr std::uint16_t kept_image_tags[] = {0x011a, 0x011b, 0x0128, transfer_function_tag,
                                             0x013e, 0x013f, 0x8824, 0x9217};
constexpr std::uint16_t x_resolution_tag = 0x011a, y_resolution_tag = 0x011b;
constexpr std::uint16_t unit_inch = 2;
constexpr std::uint16_t iptc_resource = 0x0404;

/// In a TIFF file XMP and the colour profile are tags too. They are written from their own members.
constexpr std::uint16_t xmp_tag = 0x02bc;
constexpr std::uint16_t color_profile_tag = 0x8773;

constexpr std::uint16_t iptc_tag = 0x83bb, photoshop_tag = 0x8649, exif_tag = 0x8769, maker_note_tag = 0x927c;
constexpr std::uint16_t interop_tag = 0xa005, gps_tag = 0x8825;

/// Whether the tag describes the pixels of the file that it came from, and so would corrupt another TIFF file.
bool belongsToOldPixels(const Exiv2::Exifdatum& datum) {
  const std::string group = datum.groupName();
  if (group != "Image") return group == "Thumbnail" || group.starts_with("Image") || group.starts_with("Sub");
  const std::uint16_t tag = datum.tag();
  if (tag == transfer_function_tag) return datum.count() != eight_bit_values && datum.count() != 3 * eight_bit_values;
  return tag == xmp_tag || tag == color_profile_tag || isPixelTag(tag);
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

/// The image reads the memory of `file`, which must outlive it. `writeMetadata` writes into a copy of its own.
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

/// The first packet with the descriptions of the others added, so that the first stays as it was written.
std::string joinedPackets(const std::vector<std::string>& packets) {
  constexpr std::string_view rdf_start = "<rdf:RDF", rdf_end = "</rdf:RDF>";
  std::string joined = packets.front();
  for (const std::string& packet : std::span(packets).subspan(1)) {
    const std::size_t start = packet.find('>', packet.find(rdf_start));
    const std::size_t end = packet.rfind(rdf_end);
    const std::size_t at = joined.rfind(rdf_end);
    if (start == std::string::npos || end == std::string::npos || end < start || at == std::string::npos) return {};
    joined.insert(at, packet, start + 1, end - start - 1);
  }
  return joined;
}

/// Several XMP packets as one, where they can be joined as they are. None where a property is described in two of
/// them, as readers then show both values and one packet would keep only one, or where Exiv2 cannot decode one of them:
/// such packets are carried as they were.
std::optional<std::string> mergedPackets(const std::vector<std::string>& packets) try {
  Exiv2::XmpData merged;
  for (const std::string& packet : packets) {
    Exiv2::XmpData properties;
    if (Exiv2::XmpParser::decode(properties, packet) != 0) return std::nullopt;
    for (const auto& property : properties) {
      if (merged.findKey(Exiv2::XmpKey(property.key())) != merged.end()) return std::nullopt;
      merged.add(property);
    }
  }
  const std::string joined = joinedPackets(packets);
  Exiv2::XmpData fromJoined;
  const bool same = !joined.empty() && Exiv2::XmpParser::decode(fromJoined, joined) == 0 &&
                    fromJoined.count() == merged.count() &&
                    std::ranges::all_of(merged, [&](const Exiv2::Xmpdatum& property) {
                      const auto found = fromJoined.findKey(Exiv2::XmpKey(property.key()));
                      return found != fromJoined.end() && found->toString() == property.toString();
                    });
  if (!same) return std::nullopt;
  return joined;
} catch (const std::exception& exception) {
  // Such as a text that begins with "type=", which Exiv2 takes for the type of its value.
  logInfo(velantor::log_category_docmgr, "Damaged XMP data:", exception.what());
  return std::nullopt;
}

/// The IPTC data in all the Photoshop resource blocks of a JPEG file, which Exiv2 reads only from the first set.
/// Nothing for a file without them; false where they cannot be read.
std::optional<bool> readJpegIptc(std::string_view blocks, Exiv2::IptcData& iptc) {
  const auto resources = photoshopResources(blocks, iptc_resource);
  if (resources.empty()) return std::nullopt;
  Exiv2::IptcData all;
  for (const std::string_view resource : resources) {
    Exiv2::IptcData part;
    if (Exiv2::IptcParser::decode(part, bytesOf(resource), static_cast<std::uint32_t>(resource.size())) != 0) {
      return false;
    }
    for (const auto& dataset : part) all.add(dataset);
  }
  iptc = std::move(all);
  return true;
}

/// Where a part of the Exif data begins, which moves when it is written anew.
bool isOffset(const Exiv2::Exifdatum& datum) {
  static const std::string offsets[] = {"Exif.Image.ExifTag", "Exif.Image.GPSTag", "Exif.Photo.InteroperabilityTag",
                                        "Exif.MakerNote.Offset"};
  return std::ranges::find(offsets, datum.key()) != std::end(offsets);
}

/// The pointers to the directories of Exif, each with the group of the tags in the directory that it points to, those
/// inside the Exif directory first.
constexpr std::pair<const char*, const char*> directory_pointers[] = {
    {"Exif.Photo.InteroperabilityTag", "Iop"}, {"Exif.Image.GPSTag", "GPSInfo"}, {"Exif.Image.ExifTag", "Photo"}};

/// Without the pointers to directories that hold no tags. Exiv2 writes no such directory, but keeps its pointer, which
/// then points at whatever follows, such as the pixels: an Exif directory that held only an Interop directory of no
/// entries went that way. The maker note, whose tags Exiv2 reads into groups of their own, is in the Exif directory.
void dropPointersToEmptyDirectories(Exiv2::ExifData& exif) {
  for (const auto& [key, directoryGroup] : directory_pointers) {
    const std::string_view group = directoryGroup;  // A lambda cannot take a structured binding in clang 14.
    const auto pointer = exif.findKey(Exiv2::ExifKey(key));
    if (pointer == exif.end()) continue;
    const bool holdsTags = std::ranges::any_of(exif, [&](const Exiv2::Exifdatum& datum) {
      const std::string of = datum.groupName();
      return of == group || (group == "Photo" && Exiv2::ExifTags::isMakerGroup(of));
    });
    if (!holdsTags) exif.erase(pointer);
  }
}

/// The IPTC data and the Photoshop resources in a TIFF file, which are written from the IPTC data.
bool isIptc(const Exiv2::Exifdatum& datum) {
  return datum.key() == "Exif.Image.IPTCNAA" || datum.key() == "Exif.Image.ImageResources";
}

/// The directories of a TIFF file as they are stored, found from its first directory along the tags of a path, each
/// an entry of the directory before that points to the next.
class StoredTiff {
 public:
  explicit StoredTiff(std::string_view file) : file_(file), numbers_(file, file.starts_with("II")) {}

  /// The entries of the directory at the end of `path`; none where one on the way, or an entry of it, is not there
  /// whole.
  std::optional<std::vector<TiffEntry>> directory(std::span<const std::uint16_t> path) const {
    const auto at = directoryAt(path);
    const auto count = at ? numbers_.u16(*at) : std::nullopt;
    if (!count) return std::nullopt;
    std::vector<TiffEntry> entries;
    for (std::uint32_t i = 0; i < *count; ++i) {
      auto entry = entryAt(*at + 2 + std::uint64_t{i} * entry_size);
      if (!entry) return std::nullopt;
      entries.push_back(std::move(*entry));
    }
    return entries;
  }

  /// The first entry of the tag in the directory at the end of `path`, where it and those before it are there whole.
  std::optional<TiffEntry> entry(std::span<const std::uint16_t> path, std::uint16_t tag) const {
    const auto at = directoryAt(path);
    return at ? entryIn(*at, tag) : std::nullopt;
  }

  /// Whether the directory at the end of `path` is damaged: its entries run past the end of the file, or one states
  /// no type, or holds a value of one of TIFF's types that lies past the end. ExifTool then reads no further in it,
  /// and Exiv2 takes what it finds there, or nothing, for its tags. False where the file has no directory there.
  bool isDamaged(std::span<const std::uint16_t> path) const {
    const auto at = directoryAt(path);
    if (!at) return false;
    const auto count = numbers_.u16(*at);
    if (!count || !numbers_.holds(*at + 2, *count * entry_size)) return true;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const std::uint64_t place = *at + 2 + std::uint64_t{i} * entry_size;
      const std::uint32_t type = *numbers_.u16(place + 2);
      const std::uint64_t size = std::uint64_t{tiffTypeSize(type)} * *numbers_.u32(place + 4);
      if (type == 0) return true;
      const auto start = size > 4 ? numbers_.u32(place + 8) : std::optional<std::uint32_t>(place + 8);
      if (!numbers_.holds(*start, size)) return true;
    }
    return false;
  }

  /// A tag that the directory at the end of `path` holds twice, of two values, types or counts.
  std::optional<std::uint16_t> tagStatedTwice(std::span<const std::uint16_t> path) const {
    const auto at = directoryAt(path);
    const auto count = at ? numbers_.u16(*at) : std::nullopt;
    std::vector<TiffEntry> entries;
    for (std::uint32_t i = 0; count && i < *count; ++i) {
      const auto entry = entryAt(*at + 2 + std::uint64_t{i} * entry_size);
      if (!entry) continue;
      const auto other = std::ranges::find(entries, entry->tag, &TiffEntry::tag);
      if (other != entries.end() && *other != *entry) return entry->tag;
      entries.push_back(std::move(*entry));
    }
    return std::nullopt;
  }

 private:
  static constexpr std::uint64_t entry_size = 12;

  std::optional<std::uint32_t> directoryAt(std::span<const std::uint16_t> path) const {
    if (!isTiffFile(file_)) return std::nullopt;
    auto at = numbers_.u32(4);
    for (const std::uint16_t tag : path) {
      const auto pointer = at ? entryIn(*at, tag) : std::nullopt;
      if (!pointer || pointer->value.size() != 4) return std::nullopt;
      at = TiffNumbers(pointer->value, numbers_.little()).u32(0);
    }
    return at;
  }

  std::optional<TiffEntry> entryIn(std::uint32_t directory, std::uint16_t tag) const {
    const auto count = numbers_.u16(directory);
    for (std::uint32_t i = 0; count && i < *count; ++i) {
      const std::uint64_t place = directory + 2 + std::uint64_t{i} * entry_size;
      const auto found = numbers_.u16(place);
      if (!found) return std::nullopt;
      if (*found == tag) return entryAt(place);
    }
    return std::nullopt;
  }

  std::optional<TiffEntry> entryAt(std::uint64_t at) const {
    const auto tag = numbers_.u16(at), type = numbers_.u16(at + 2), values = numbers_.u32(at + 4);
    if (!tag || !type || !values) return std::nullopt;
    const std::uint64_t size = std::uint64_t{tiffTypeSize(*type)} * *values;
    const auto start = size > 4 ? numbers_.u32(at + 8) : std::optional<std::uint32_t>(at + 8);
    if (size == 0 || !start || !numbers_.holds(*start, size)) return std::nullopt;
    return TiffEntry{static_cast<std::uint16_t>(*tag), static_cast<std::uint16_t>(*type), *values,
                     std::string(file_.substr(*start, size))};
  }

  std::string_view file_;
  TiffNumbers numbers_;
};

/// The tag as an entry of a TIFF directory, its value in that byte order.
TiffEntry tiffEntryOf(const Exiv2::Exifdatum& datum, Exiv2::ByteOrder order) {
  std::string value(datum.size(), '\0');
  datum.copy(reinterpret_cast<Exiv2::byte*>(value.data()), order);
  return {datum.tag(), static_cast<std::uint16_t>(datum.typeId()), static_cast<std::uint32_t>(datum.count()),
          std::move(value)};
}

/// The IPTC tag and the Photoshop resources of a TIFF file's first directory as they are stored.
std::vector<TiffEntry> storedIptcBlocks(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
  std::vector<TiffEntry> blocks;
  for (const auto& datum : exif) {
    if (datum.groupName() == "Image" && (datum.tag() == iptc_tag || datum.tag() == photoshop_tag)) {
      blocks.push_back(tiffEntryOf(datum, order));
    }
  }
  return blocks;
}

/// The Exif data with the maker note as the bytes that were stored, in place of what Exiv2 read of it: laid out anew
/// by Exiv2, values that it does not know, and directories within it, no longer read as they were.
void withStoredMakerNote(Exiv2::ExifData& exif, const std::string& makerNote) {
  for (auto datum = exif.begin(); datum != exif.end();) {
    const std::string group = datum->groupName();
    const bool ofMakerNote = Exiv2::ExifTags::isMakerGroup(group) || group == "MakerNote";
    datum = ofMakerNote ? exif.erase(datum) : std::next(datum);
  }
  const Exiv2::DataValue value(bytesOf(makerNote), static_cast<long>(makerNote.size()), Exiv2::invalidByteOrder,
                               Exiv2::undefined);
  exif["Exif.Photo.MakerNote"].setValue(&value);
}

/// Whether the tag is of one of the standard's directories, which Exiv2 lays out anew in a TIFF file.
bool ofStandardDirectory(const Exiv2::Exifdatum& datum) {
  static const std::string standard[] = {"Image", "Photo", "GPSInfo", "Iop"};
  return std::ranges::find(standard, datum.groupName()) != std::end(standard);
}

/// Whether Exiv2 read an entry of the standard's directories whose type is none of TIFF's, and so cannot be read. One
/// that states no type (0) is damage, which `StoredTiff::isDamaged` tells.
bool ofUnknownType(const Exiv2::Exifdatum& datum) {
  constexpr int largest_tiff_type = 0xffff;  // Exiv2's own types come after.
  const int type = datum.typeId();
  return type != 0 && type <= largest_tiff_type && tiffTypeSize(static_cast<std::uint32_t>(type)) == 0 &&
         ofStandardDirectory(datum);
}

/// Whether the entry is of TIFF's type for an offset to a directory, other than those of the standard, which are laid
/// out anew: a new picture moves the directory that it points to away from it.
bool pointsToPrivateDirectory(const Exiv2::Exifdatum& datum) {
  constexpr int ifd_type = 13;
  return datum.typeId() == ifd_type && !isOffset(datum);
}

/// Each key with its value, in order.
std::vector<std::pair<std::string, std::string>> iptcDatasets(const Exiv2::IptcData& iptc) {
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& dataset : iptc) all.emplace_back(dataset.key(), dataset.toString());
  std::ranges::sort(all);
  return all;
}

/// Whether an Exif tag describes the old picture, and so may differ in the file written in its place: where a part of
/// the Exif data begins, which moves where it is written anew; in a TIFF file what `belongsToOldPixels` names;
/// elsewhere, of the thumbnail's directory only what locates its picture and tells how that is stored. The IPTC data of
/// a TIFF file is compared as IPTC.
bool describesOldPicture(const Exiv2::Exifdatum& datum, bool tiff) {
  if (isOffset(datum) || isIptc(datum)) return true;
  if (tiff) return belongsToOldPixels(datum);
  const std::uint16_t tag = datum.tag();
  return datum.groupName() == "Thumbnail" && isPixelTag(tag);
}

/// The tags that hold for any picture, each with its type, count and value, in order.
std::vector<std::pair<std::string, std::string>> portableTags(const Exiv2::ExifData& exif, bool tiff) {
  std::vector<std::pair<std::string, std::string>> tags;
  for (const auto& datum : exif) {
    if (describesOldPicture(datum, tiff)) continue;
    tags.emplace_back(datum.key(),
                      std::to_string(datum.typeId()) + ' ' + std::to_string(datum.count()) + ' ' + datum.toString());
  }
  std::ranges::sort(tags);
  return tags;
}

/// Of the keys and values in order, those that `after` does not hold as `before` did, then those that it holds and
/// `before` did not, in words for the user: "the photograph's Exif tags Canon.LensModel, Photo.UserComment and 2
/// more". The keys are named as Exiv2 names them, without their family, which `kind` names.
std::string differingTags(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& before,
                          const std::vector<std::pair<std::string, std::string>>& after) {
  constexpr std::size_t named = 3;
  std::vector<std::pair<std::string, std::string>> lost, added;
  std::ranges::set_difference(before, after, std::back_inserter(lost));
  std::ranges::set_difference(after, before, std::back_inserter(added));
  std::vector<std::string> keys;
  for (const auto* differing : {&lost, &added}) {
    for (const auto& [key, value] : *differing) {
      const std::string name = key.substr(key.find('.') + 1);
      if (std::ranges::find(keys, name) == keys.end()) keys.push_back(name);
    }
  }
  if (keys.empty()) return {};
  std::string words = "the photograph's " + kind + (keys.size() == 1 ? " tag " : " tags ") + keys.front();
  const std::size_t shown = std::min(keys.size(), named);
  for (std::size_t i = 1; i < shown; ++i) words += (i + 1 == shown && shown == keys.size() ? " and " : ", ") + keys[i];
  if (keys.size() > shown) words += " and " + std::to_string(keys.size() - shown) + " more";
  return words;
}

/// The tags that Exiv2 does not write into a TIFF file, in the byte order of `file`.
std::vector<TiffEntry> keptImageTags(const Exiv2::ExifData& exif, std::string_view file) {
  const Exiv2::ByteOrder order = file.starts_with("II") ? Exiv2::littleEndian : Exiv2::bigEndian;
  std::vector<TiffEntry> entries;
  for (const std::uint16_t tag : kept_image_tags) {
    const auto datum =
        std::ranges::find_if(exif, [&](const auto& d) { return d.groupName() == "Image" && d.tag() == tag; });
    if (datum == exif.end() || belongsToOldPixels(*datum) || datum->count() == 0) continue;
    entries.push_back(tiffEntryOf(*datum, order));
  }
  return entries;
}

/// A JPEG segment or PNG chunk that is carried over as it is, in words for the user.
std::string nameOf(const TextSection& text) {
  constexpr std::string_view png_texts[] = {"tEXt", "zTXt", "iTXt"};
  const std::string_view keyword = std::string_view(text.data).substr(0, text.data.find('\0'));
  if (text.data.starts_with("http://ns.adobe.com/xap/1.0/") || keyword == "XML:com.adobe.xmp")
    return "the photograph's XMP data";
  if (std::ranges::find(png_texts, text.type) != std::end(png_texts)) {
    return "the photograph's text “" + std::string(keyword) + "”";
  }
  if (text.type.size() == 4) return "the photograph's “" + text.type + "” chunk";
  if (text.type == jpeg_comment) return "the photograph's comment";
  return "the data that cameras and other programs put into the photograph";
}

/// Where a block of a JPEG or PNG file cannot be read.
std::string damaged(const std::string& what) { return "The file's " + what + " is damaged, and would be lost."; }

/// The directories of Exif in a TIFF file, by the tags that lead to them from its first, with the group of their tags:
/// those of the standard, and where some writers put the GPS and Interop directories (`moved_directories`).
struct ExifDirectory {
  std::vector<std::uint16_t> path;
  const char* group;  ///< Exiv2's.
};
const ExifDirectory exif_directories[] = {
    {{}, "Image"},          {{exif_tag}, "Photo"},
    {{gps_tag}, "GPSInfo"}, {{exif_tag, interop_tag}, "Iop"},
    {{interop_tag}, "Iop"}, {{exif_tag, gps_tag}, "GPSInfo"},
};

/// The directories of Exif that some writers point to from another of its directories than the standard's: the Interop
/// directory from the first directory rather than from the Exif directory, and the GPS directory from the Exif
/// directory rather than from the first. Exiv2 follows them only from their own place, and takes the pointer for a tag
/// of its own, whose offset the new picture would leave pointing elsewhere.
struct MovedDirectory {
  const char* name;
  std::uint16_t tag;
  const char* pointerGroup;  ///< Exiv2's, of where the pointer stands.
  std::vector<std::uint16_t> path;
  const char* group;  ///< Exiv2's, of the directory's tags.
};
const MovedDirectory moved_directories[] = {
    {"Interop", interop_tag, "Image", {interop_tag}, "Iop"},
    {"GPS", gps_tag, "Photo", {exif_tag, gps_tag}, "GPSInfo"},
};

/// Puts the tags of each directory of `moved_directories` that the file points to from the wrong place into its group,
/// in place of the pointer, so that the new file holds the directory where Exif puts it and readers find the same tags
/// in it. Why one cannot go over, where one cannot.
std::optional<std::string> takeMovedDirectories(std::string_view file, Exiv2::ExifData& exif) {
  const Exiv2::ByteOrder order = file.starts_with("II") ? Exiv2::littleEndian : Exiv2::bigEndian;
  for (const MovedDirectory& moved : moved_directories) {
    const auto pointer = std::ranges::find_if(exif, [&](const Exiv2::Exifdatum& datum) {
      return datum.groupName() == moved.pointerGroup && datum.tag() == moved.tag;
    });
    if (pointer == exif.end()) continue;
    exif.erase(pointer);
    // Readers show the tags of both, and a file holds one.
    if (std::ranges::any_of(exif, [&](const Exiv2::Exifdatum& datum) { return datum.groupName() == moved.group; })) {
      return "The file holds two " + std::string(moved.name) +
             " directories in its Exif data, of which a new file could hold only one, so the other would be lost.";
    }
    const auto entries = StoredTiff(file).directory(moved.path);
    if (!entries) return damaged(std::string(moved.name) + " directory");
    for (const TiffEntry& entry : *entries) {
      const auto value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(entry.type));
      value->read(bytesOf(entry.value), static_cast<long>(entry.value.size()), order);
      exif.add(Exiv2::ExifKey(entry.tag, moved.group), value.get());
    }
  }
  return std::nullopt;
}

}  // namespace

Metadata::Metadata() : tags_(std::make_shared<Tags>()) {}

Expected<Metadata> Metadata::read(std::string_view file) {
  Exiv2::XmpParser::initialize();  // Not thread-safe, and here it comes before any render reads a film's XMP.
  // Exiv2's readers of video containers can crash on a damaged one, and a video is no photograph. Their headers do
  // not compile alone: these are the image types of RIFF, Matroska, QuickTime and ASF.
  constexpr int video_types[] = {20, 21, 22, 24};
  const std::string inOrder = withProfileInOrder(file);
  std::unique_ptr<Exiv2::Image> image;
  try {
    if (std::ranges::find(video_types, Exiv2::ImageFactory::getType(bytesOf(file), static_cast<long>(file.size()))) !=
        std::end(video_types)) {
      return failure(ErrorCode::parse, "A video");
    }
    // Exiv2 reads from these bytes, which must outlive `image`.
    const std::string_view read = inOrder.empty() ? file : inOrder;
    image.reset(Exiv2::ImageFactory::open(bytesOf(read), static_cast<long>(read.size())).release());
  } catch (const std::exception& exception) {
    return failure(ErrorCode::parse, exception.what());  // A format that holds no metadata that Exiv2 knows.
  }

  Tags tags{.exifBlock = findExifBlock(file),
            .exifLead = webpExifLead(file),
            .texts = findTextSections(file),
            .fromTiff = is<Exiv2::TiffImage>(*image),
            .fromPng = is<Exiv2::PngImage>(*image),
            .jfif = findJfifHeader(file)};
  QByteArray profile;
  const auto take = [&](Exiv2::Image& part) {
    if (tags.exif.empty()) {
      tags.exif = part.exifData();
      tags.byteOrder = part.byteOrder();
    }
    for (const auto& dataset : part.iptcData()) tags.iptc.add(dataset);
    // Only the non-const getter serialises XMP that did not come as a packet.
    const std::string packet = std::as_const(part).xmpPacket();
    if (tags.xmpPacket.empty()) tags.xmpPacket = packet.empty() ? part.xmpPacket() : packet;
    if (profile.isEmpty() && part.iccProfileDefined()) {
      const Exiv2::DataBuf& icc = *part.iccProfile();
      profile = QByteArray(reinterpret_cast<const char*>(icc.pData_), icc.size_);
    }
  };
  try {
    image->readMetadata();
    take(*image);
  } catch (const std::exception& exception) {
    logInfo(velantor::log_category_docmgr, "Damaged metadata:", exception.what());
    // Each block alone, so that only the damaged ones are missing.
    const std::vector<MetadataPiece> pieces = metadataPieces(file);
    // Only the blocks of JPEG and PNG files can be told apart. The texts are kept all the same.
    if (!is<Exiv2::JpegImage>(*image) && !is<Exiv2::PngImage>(*image)) {
      tags.unreadable.emplace_back("The file's metadata is damaged, and its Exif, IPTC and XMP data would be lost.");
    }
    for (const MetadataPiece& piece : pieces) {
      try {
        const auto part = open(piece.file);
        take(*part);
      } catch (const std::exception& damage) {
        logInfo(velantor::log_category_docmgr, "Damaged metadata:", piece.what, damage.what());
        if (piece.asText) {
          tags.texts.push_back(*piece.asText);
        } else if (piece.what != "Exif data" || tags.exifBlock.empty()) {
          tags.unreadable.push_back(damaged(piece.what));
        }
      }
    }
  }

  // Exiv2 reads only the first segment of a long block, and so finds its offsets outside.
  if (holdsSplitExif(file)) {
    tags.exif.clear();
    try {
      tags.byteOrder = Exiv2::ExifParser::decode(tags.exif, bytesOf(tags.exifBlock),
                                                 static_cast<std::uint32_t>(tags.exifBlock.size()));
    } catch (const std::exception& exception) {
      logInfo(velantor::log_category_docmgr, "Damaged metadata: Exif data", exception.what());
      tags.exif.clear();  // Carried over unread.
    }
  }
  const bool profileDamaged = std::ranges::find(tags.unreadable, damaged("colour profile")) != tags.unreadable.end();
  if (holdsProfileInBrokenParts(file) && !profileDamaged) {
    tags.unreadable.emplace_back(
        "The file's colour profile is split into parts that other programs cannot put together, and it would be "
        "lost.");
  }
  // A profile whose header states fewer bytes than its parts hold lacks what it states in the rest, such as the table
  // of its tags, as one that states more does; Exiv2 refuses only the latter.
  if (const auto icc = jpegProfile(file);
      icc && icc->size() >= sizeof(quint32) && !profileDamaged && qFromBigEndian<quint32>(icc->data()) < icc->size()) {
    tags.unreadable.push_back(damaged("colour profile"));
  }
  if (holdsMetadataAfterTheFirstScan(file)) {
    tags.unreadable.emplace_back(
        "The file holds metadata, such as Exif data or a comment, among its picture data rather than in front of it. "
        "Other programs do not look for it there, and it would be lost.");
  }
  // Where a piece above was found damaged too, `refusal` tells it once.
  for (const std::string& what : unreadablePngChunks(file)) tags.unreadable.push_back(damaged(what));
  for (std::string& refusal : webpRefusals(file)) tags.unreadable.push_back(std::move(refusal));
  for (std::string& reason : pngChunksHeldTwice(file)) tags.unreadable.push_back(std::move(reason));
  if (const auto trailers = findJpegTrailers(file)) {
    tags.trailers = *trailers;
  } else {
    tags.unreadable.emplace_back(
        "The data that another program put after the end of the picture is damaged, and would be lost.");
  }

  const std::string photoshop = findPhotoshopResources(file);
  if (readJpegIptc(photoshop, tags.iptc) == false) tags.unreadable.push_back(damaged("IPTC data"));
  tags.photoshop = keptPhotoshopResources(photoshop);
  if (const auto packets = findXmpPackets(file); packets.size() > 1) {
    if (const auto packet = mergedPackets(packets)) {
      tags.xmpPacket = *packet;
    } else {
      // Carried over as they were, in their order, as one packet that cannot be decoded is.
      tags.xmpPacket.clear();
      for (TextSection& section : findXmpSections(file)) {
        if (std::ranges::find(tags.texts, section) == tags.texts.end()) tags.texts.push_back(std::move(section));
      }
    }
  }
  if (tags.fromTiff) {
    tags.tiffBlocks = storedIptcBlocks(tags.exif, tags.byteOrder);
    if (const auto makerNote = StoredTiff(file).entry(std::array{exif_tag}, maker_note_tag)) {
      tags.makerNote = makerNote->value;
    }
    if (auto reach = makerNoteReach(file)) {
      if (!reach->refusal.empty()) tags.unreadable.push_back(reach->refusal);
      tags.makerNoteReach = std::move(*reach);
    }
    if (auto reason = takeMovedDirectories(file, tags.exif)) tags.unreadable.push_back(std::move(*reason));
    const StoredTiff stored(file);
    for (const ExifDirectory& directory : exif_directories) {
      if (stored.isDamaged(directory.path)) tags.unreadable.push_back(damaged("Exif data"));
      if (const auto twice = stored.tagStatedTwice(directory.path)) {
        tags.unreadable.push_back("The file states two values for its Exif tag " +
                                  Exiv2::ExifKey(*twice, directory.group).key().substr(5) +
                                  ", and programs differ on which of them holds, so OK cannot keep what each of them "
                                  "reads.");
      }
    }
    // Those of a maker note stay where they stood, with the note.
    if (std::ranges::any_of(tags.exif, [](const auto& datum) {
          return pointsToPrivateDirectory(datum) && !belongsToOldPixels(datum) &&
                 !Exiv2::ExifTags::isMakerGroup(datum.groupName());
        })) {
      tags.unreadable.emplace_back(
          "The file's Exif data holds tags that point to another program's own data in the file, which the new "
          "picture would move, so they would be lost.");
    }
    // As it was, also where Exiv2 cannot parse it.
    const auto packet = tags.exif.findKey(Exiv2::ExifKey("Exif.Image.XMLPacket"));
    if (packet != tags.exif.end() && packet->size() > 0) {
      tags.xmpPacket.assign(static_cast<std::size_t>(packet->size()), '\0');
      packet->copy(reinterpret_cast<Exiv2::byte*>(tags.xmpPacket.data()), Exiv2::littleEndian);
    }
  }

  // Exiv2 reads a value of one byte of such a tag, and writes it so, in whatever file holds the Exif data.
  if (std::ranges::any_of(tags.exif,
                          [](const auto& datum) { return ofUnknownType(datum) && !belongsToOldPixels(datum); })) {
    tags.unreadable.emplace_back(
        "The file's Exif data holds tags of a type that Velantor does not know, and they would be lost.");
  }
  // Exiv2 takes one behind the picture's data too, which readers ignore.
  if (tags.fromPng && !holdsPngProfile(file)) profile.clear();
  tags.ownProfile = !profile.isEmpty();
  tags.profileName = pngProfileName(file);
  Metadata metadata;
  metadata.tags_ = std::make_shared<Tags>(std::move(tags));
  metadata.colorProfile = profile;
  return metadata;
}

void Metadata::cannotKeep(std::string reason) {
  auto tags = std::make_shared<Tags>(*tags_);
  tags->unreadable.push_back(std::move(reason));
  tags_ = std::move(tags);
}

std::string Metadata::refusal() const {
  std::string reasons;
  for (const std::string& reason : tags_->unreadable) {
    if (reasons.find(reason) == std::string::npos) reasons += (reasons.empty() ? "" : " ") + reason;
  }
  return reasons;
}

QByteArray Metadata::profileFor(bool png) const {
  // Where a PNG file told its colours in chunks that go back, a profile that stands for them would be one too many.
  const bool toldByChunks = png && !tags_->ownProfile && std::ranges::any_of(tags_->texts, describesPngColours);
  return toldByChunks ? QByteArray() : colorProfile;
}

bool Metadata::holdsUnreadExif() const {
  return tags_->exif.empty() && !tags_->exifBlock.empty() && !holdsNoEntries(tags_->exifBlock);
}

Expected<std::string> Metadata::writeInto(std::string_view file) const try {
  if (const std::string reasons = refusal(); !reasons.empty()) return failure(ErrorCode::not_supported, reasons);
  // What the encoder wrote beside the picture goes where a PNG file goes back to PNG, as the photograph's own does.
  const bool pngAgain = tags_->fromPng && file.starts_with(png_signature);
  if (tags_->empty() && colorProfile.isEmpty()) {
    std::string written(file);
    if (pngAgain) dropEncodersPngChunks(written);
    return written;
  }

  const std::string format = formatName(file);
  const auto cannotHold = [&](const std::string& what) {
    return failure(ErrorCode::not_supported, "A " + format + " file cannot hold " + what + ", which would be lost.");
  };
  // Exiv2 writes nothing into some of the formats that it reads, such as BMP, and knows others not at all.
  const int type = Exiv2::ImageFactory::getType(bytesOf(file), static_cast<long>(file.size()));
  if (type == Exiv2::ImageType::none || (Exiv2::ImageFactory::checkMode(type, Exiv2::mdXmp) & Exiv2::amWrite) == 0) {
    if (!tags_->empty()) return cannotHold("the photograph's metadata");
    // These hold one behind a version 5 header of BMP, but Qt's writer writes the header of 40 bytes.
    constexpr std::string_view holding_profiles[] = {"BMP", "ICO", "CUR"};
    if (std::ranges::find(holding_profiles, format) == std::end(holding_profiles)) {
      return cannotHold("the photograph's colour profile");
    }
    return failure(ErrorCode::not_supported,
                   "Velantor writes " + format + " files without a colour profile, so the photograph's would be lost.");
  }

  const auto image = open(file);
  const bool tiff = is<Exiv2::TiffImage>(*image);
  const bool png = is<Exiv2::PngImage>(*image);
  const bool jpeg = is<Exiv2::JpegImage>(*image);
  // Exiv2 would write a WebP file's Exif data anew, without what it leaves out of a first directory that is not a
  // TIFF file's, and with the offsets of a maker note pointing elsewhere. A stored block goes back byte for byte.
  const bool webpBlock = isWebpFile(file) && !tags_->exifBlock.empty();
  // From one TIFF file to another the IPTC tag and Photoshop's resources go back as they were stored.
  const bool storedBlocks = tiff && tags_->fromTiff;
  Exiv2::ExifData exif = tiff || tags_->fromTiff ? merged(tags_->exif, image->exifData()) : tags_->exif;
  for (auto datum = exif.begin(); storedBlocks && datum != exif.end();) {
    datum = isIptc(*datum) ? exif.erase(datum) : std::next(datum);
  }
  dropPointersToEmptyDirectories(exif);
  const MakerNoteReach& makerNote = tags_->makerNoteReach;
  if (tags_->fromTiff && !tags_->makerNote.empty()) {
    // Offsets that count from the file's header, or point out of the note, hold only where the note keeps its place.
    if (!tiff && !makerNote.ranges.empty() && !makerNote.movable) return cannotHold("the camera maker's notes");
    withStoredMakerNote(exif, tags_->makerNote);
  }
  if (!jpeg && !png && !webpBlock) image->setExifData(exif);
  if (!png && !colorProfile.isEmpty()) {
    Exiv2::DataBuf profile(bytesOf(colorProfile), static_cast<long>(colorProfile.size()));
    image->setIccProfile(profile, false);
  }
  // Written anew, IPTC times and the other resources would not stay as they were. A PNG file's go back as texts.
  const bool photoshop = jpeg && !tags_->photoshop.empty();
  image->setIptcData(photoshop || storedBlocks || pngAgain ? Exiv2::IptcData() : tags_->iptc);
  image->writeXmpFromPacket(true);
  image->xmpPacket() = tags_->xmpPacket;
  image->xmpData().setPacket(tags_->xmpPacket);
  image->writeMetadata();

  // Room for what is put in below, so that the picture is not copied again.
  const std::size_t added =
      tags_->exifBlock.size() + tags_->photoshop.size() + tags_->trailers.size() +
      static_cast<std::size_t>(colorProfile.size()) + 4096 +
      std::accumulate(tags_->texts.begin(), tags_->texts.end(), std::size_t{0},
                      [](std::size_t sum, const TextSection& text) { return sum + text.data.size() + 16; });
  std::string written;
  written.reserve(image->io().size() + added);
  written.append(reinterpret_cast<const char*>(image->io().mmap()), image->io().size());
  if (pngAgain) dropEncodersPngChunks(written);
  insertTextSections(written, tags_->texts);
  if (photoshop) insertTextSections(written, photoshopSegments(tags_->photoshop));
  if ((jpeg || png || webpBlock) && !(exif.empty() && tags_->exifBlock.empty())) {
    const std::string& block = tags_->exifBlock.empty() ? encoded(exif, tags_->byteOrder) : tags_->exifBlock;
    insertExifBlock(written, block, tags_->exifLead);
  }
  // Exiv2 would leave a PNG's profile without a name, and libpng then ignores it.
  const QByteArray profile = profileFor(png);
  if (png && !profile.isEmpty()) insertPngProfile(written, profile.toStdString(), tags_->profileName);
  if (tiff) {
    std::vector<TiffEntry> entries = keptImageTags(tags_->exif, written);
    if (storedBlocks) entries.insert(entries.end(), tags_->tiffBlocks.begin(), tags_->tiffBlocks.end());
    setTiffEntries(written, entries);
    if (storedBlocks && !makerNote.ranges.empty()) {
      // Its numbers are read in the byte order of the file that holds it.
      const bool sameOrder = written.starts_with("MM") == (tags_->byteOrder == Exiv2::bigEndian);
      auto laid = tiffLaidOutAround(written, makerNote.ranges, makerNote.offset);
      if (!laid || !sameOrder) return cannotHold("the camera maker's notes where they stood");
      written = std::move(*laid);
    }
  }
  if (jpeg && tags_->jfif) putJfifHeader(written, *tags_->jfif);
  if (jpeg) appendJpegTrailers(written, tags_->trailers);

  // Whether the new file holds all of the metadata and no more is for `lostIn` to judge, once the file is finished;
  // here only whether any of it can be read.
  if (const auto back = read(written); !back) {
    return failure(ErrorCode::not_supported, "The metadata cannot be read back from the new " + format +
                                                 " file, and would be lost: " + back.error().message() + ".");
  }
  return written;
} catch (const Exiv2::AnyError& error) {
  const std::string format = formatName(file);
  // Exiv2 names the kind in its message: "Size of XMP JPEG segment is larger than 65535 bytes".
  const std::string_view message = error.what();
  const std::size_t end = message.find(" JPEG segment");
  if (error.code() == Exiv2::kerTooLargeJpegSegment && message.starts_with("Size of ") && end != message.npos) {
    const std::string kind(message.substr(8, end - 8));
    return failure(ErrorCode::not_supported, "The photograph's " + kind + " data is larger than the 64 KB that a " +
                                                 format + " file holds of it, and would be lost.");
  }
  return failure(ErrorCode::not_supported,
                 "The metadata cannot be written into a " + format + " file, and would be lost: " + error.what() + ".");
} catch (const std::exception& exception) {
  return failure(ErrorCode::not_supported, "The metadata cannot be written into a " + formatName(file) +
                                               " file, and would be lost: " + exception.what() + ".");
}

Metadata Metadata::withThumbnailOf(const QImage& stored) const try {
  constexpr std::size_t most = 65'527;  // A JPEG segment less its length and "Exif\0\0".
  const auto inThumbnail = [](const Exiv2::Exifdatum& datum) { return datum.groupName() == "Thumbnail"; };
  const std::string_view inBlock = thumbnailIn(tags_->exifBlock);
  if (inBlock.empty() && std::ranges::none_of(tags_->exif, inThumbnail)) return *this;
  // A thumbnail directory with no picture, as some cameras write one, shows nothing of the old picture.
  if (holdsThumbnailDirectoryWithoutPicture(tags_->exifBlock)) return *this;

  auto tags = std::make_shared<Tags>(*tags_);
  Exiv2::ExifThumb thumbnail(tags->exif);
  const Exiv2::DataBuf decoded = inBlock.empty() ? thumbnail.copy() : Exiv2::DataBuf();
  const bool copied = decoded.pData_ != nullptr && decoded.size_ > 0;
  const QByteArray old = !inBlock.empty() ? QByteArray(inBlock.data(), std::ssize(inBlock))
                         : copied         ? QByteArray(reinterpret_cast<const char*>(decoded.pData_), decoded.size_)
                                          : QByteArray();
  const std::size_t room = tags->exifBlock.empty() ? most / 2 : roomForThumbnail(tags->exifBlock, most);
  const auto fresh = thumbnailLike(old, stored, room);
  auto uncompressed = withUncompressedThumbnailOf(tags->exifBlock, stored);
  tags->exifBlock = uncompressed ? std::move(*uncompressed) : withThumbnail(std::move(tags->exifBlock), fresh);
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

bool Metadata::statesOrientationPlainly() const {
  const auto datum = tags_->exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  return datum == tags_->exif.end() || (datum->typeId() == Exiv2::unsignedShort && datum->count() == 1);
}

bool Metadata::statesOrientationAsNumber() const {
  constexpr Exiv2::TypeId whole[] = {Exiv2::unsignedByte, Exiv2::unsignedShort, Exiv2::unsignedLong,
                                     Exiv2::signedByte,   Exiv2::signedShort,   Exiv2::signedLong};
  const auto datum = tags_->exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  return datum != tags_->exif.end() && datum->count() == 1 &&
         std::ranges::find(whole, datum->typeId()) != std::end(whole);
}

bool Metadata::statesImageResolution() const {
  return std::ranges::any_of(tags_->exif, [](const Exiv2::Exifdatum& datum) {
    return datum.groupName() == "Image" && (datum.tag() == x_resolution_tag || datum.tag() == y_resolution_tag) &&
           datum.count() > 0;
  });
}

std::optional<QSize> Metadata::dotsPerMeter() const {
  constexpr double unit_none = 1, unit_centimeter = 3, highest = 1e7;
  // A unit that is missing or malformed is the inch of TIFF's default.
  const double unit = number(tags_->exif, "Exif.Image.ResolutionUnit").value_or(unit_inch);
  if (unit == unit_none) return std::nullopt;
  const double unitsPerMeter = unit == unit_centimeter ? 100 : 1 / 0.0254;
  const auto valid = [&](const char* key) -> std::optional<double> {
    const double value = number(tags_->exif, key).value_or(0) * unitsPerMeter;
    if (!(value >= 1 && value < highest)) return std::nullopt;
    return value;
  };
  // Where one of them is malformed, the pixels are taken to be square.
  const std::optional<double> x = valid("Exif.Image.XResolution"), y = valid("Exif.Image.YResolution");
  if (!x && !y) return std::nullopt;
  return QSize(qRound(x.value_or(y.value_or(0))), qRound(y.value_or(x.value_or(0))));
}

std::string Metadata::lostIn(const Metadata& written) const {
  const Tags& old = *tags_;
  const Tags& back = *written.tags_;
  if (!back.unreadable.empty()) return "the photograph's metadata";

  const bool tiff = old.fromTiff || back.fromTiff;
  // Where a reader takes a TIFF file's maker note's directory to run past its end, what it reads there are the bytes
  // that follow the note, which a new file lays out anew. The note itself, and all that it reaches, is compared below
  // as it is stored.
  const bool strayNote = old.fromTiff && back.fromTiff && old.makerNoteReach.overrun;
  const auto portable = [&](const Exiv2::ExifData& exif) {
    auto tags = portableTags(exif, tiff);
    if (strayNote) {
      std::erase_if(
          tags, [](const auto& tag) { return Exiv2::ExifTags::isMakerGroup(Exiv2::ExifKey(tag.first).groupName()); });
    }
    return tags;
  };
  if (std::string lost = differingTags("Exif", portable(old.exif), portable(back.exif)); !lost.empty()) return lost;
  if (holdsUnreadExif()) {
    // Carried as it was, or with another thumbnail: the same with the same thumbnail.
    QImage black(1, 1, QImage::Format_RGB888);
    black.fill(Qt::black);
    const auto drawn = withUncompressedThumbnailOf(old.exifBlock, black);
    const std::string_view thumbnail = thumbnailIn(back.exifBlock);
    const auto fresh =
        thumbnail.empty() ? std::nullopt : std::optional(QByteArray(thumbnail.data(), std::ssize(thumbnail)));
    const bool same =
        back.exifBlock == old.exifBlock || (drawn ? withUncompressedThumbnailOf(back.exifBlock, black) == drawn
                                                  : withThumbnail(old.exifBlock, fresh) == back.exifBlock);
    if (!same) return "the photograph's Exif data";
  }
  if (std::string lost = differingTags("IPTC", iptcDatasets(old.iptc), iptcDatasets(back.iptc)); !lost.empty()) {
    return lost;
  }
  if (old.fromTiff && back.fromTiff && old.tiffBlocks != back.tiffBlocks) {
    return "the photograph's IPTC data";
  }
  if (old.fromTiff && back.fromTiff && (old.makerNote != back.makerNote || old.makerNoteReach != back.makerNoteReach)) {
    return "the camera maker's notes";
  }
  // A file of another format holds the IPTC data without the resource block that held it, and no other.
  const bool fromJpeg = old.jfif.has_value(), toJpeg = back.jfif.has_value();
  const std::string photoshop =
      fromJpeg && !toJpeg ? photoshopResourcesWithout(old.photoshop, iptc_resource) : old.photoshop;
  if (photoshop != back.photoshop) return "the photograph's Photoshop resources";
  if (old.xmpPacket != back.xmpPacket) return "the photograph's XMP data";
  if (old.jfif && back.jfif && old.jfif != back.jfif) return "the JFIF header that states the photograph's resolution";
  if (old.trailers != back.trailers) return "the data that other programs put after the end of the picture";

  // Between a PNG file and one of another format, what that format holds of its own stands for the chunks that tell
  // the colours, the density or the IPTC data: the colour profile that the decoder made of them, the resolution, the
  // IPTC data. Where the colour chunks go, the profile is not written.
  const bool pngAgain = old.fromPng && back.fromPng;
  const auto texts = [&](const std::vector<TextSection>& sections) {
    std::vector<std::pair<std::string, std::string>> all;
    for (const TextSection& text : sections) {
      if (pngAgain || !toldOtherwiseByOtherFormats(text)) all.emplace_back(text.type, text.data);
    }
    std::ranges::sort(all);
    return all;
  };
  const auto before = texts(old.texts), after = texts(back.texts);
  if (before != after) {
    // The first that is missing, or else the first that was not there.
    std::vector<std::pair<std::string, std::string>> changed;
    std::ranges::set_difference(before, after, std::back_inserter(changed));
    if (changed.empty()) std::ranges::set_difference(after, before, std::back_inserter(changed));
    return changed.empty() ? "the photograph's texts" : nameOf({changed.front().first, changed.front().second});
  }
  if (written.colorProfile != profileFor(back.fromPng)) return "the photograph's colour profile";
  return {};
}

#include "app/photo/jpeg_segments.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ranges>
#include <utility>

#include "app/photo/photoshop_resources.h"

using namespace std::string_view_literals;

namespace {

constexpr std::string_view jpeg_jfif = "\xff\xe0";
constexpr std::string_view jpeg_app1 = "\xff\xe1";
constexpr std::string_view jpeg_app2 = "\xff\xe2";
constexpr std::string_view jpeg_quantization = "\xff\xdb";
constexpr std::string_view xmp_signature = "http://ns.adobe.com/xap/1.0/\0"sv;
constexpr std::string_view icc_signature = "ICC_PROFILE\0"sv;

/// What becomes of a kind of application segment of a JPEG file in the new picture.
enum class Fate {
  written,  ///< Read, and written anew from what was read.
  header,   ///< The JFIF header: it goes back as it stood, without a thumbnail; a file that had none gets none.
  dropped,  ///< It tells of the old encoding or pixels, and would be wrong for the new ones.
  ducky,    ///< Photoshop's "Save for Web" records: the quality of the old encoding goes, its texts stay.
  preview,  ///< A JPEG preview of the old picture, which can go on in the segments that follow.
};

struct SegmentKind {
  std::uint8_t marker;
  std::string_view signature;  ///< How its data begins.
  Fate fate;
};

/// Every application segment of a kind that is not listed here is carried over byte for byte, in its order among the
/// others.
constexpr SegmentKind segment_kinds[] = {
    {0xe0, "JFIF\0"sv, Fate::header},       // the first; further ones are carried as they are
    {0xe0, "JFXX\0"sv, Fate::dropped},      // a thumbnail of the old picture
    {0xe1, exif_signature, Fate::written},  // also the further parts of a block that is split over several segments
    {0xe1, xmp_signature, Fate::written},
    {0xe2, icc_signature, Fate::written},
    {0xe2, "MPF\0"sv, Fate::dropped},         // the index of the further pictures after this one, which are not carried
    {0xe2, "FPXR\0"sv, Fate::dropped},        // FlashPix streams, whose screen nail shows the old picture and is marked
                                              // as invalidated by a change to it
    {0xe2, "\xff\xd8\xff"sv, Fate::preview},  // previews of cameras, bare or behind a word of their own
    {0xe2, "QVGA\0\xff\xd8\xff"sv, Fate::preview},
    {0xe2, "BGTH\xff\xd8\xff"sv, Fate::preview},
    {0xe3, "\xff\xd8\xff"sv, Fate::preview},
    {0xe8, "SPIFF\0"sv, Fate::dropped},  // a header of the old encoding: its size, colours and compression
    {0xeb, "HDR_RI "sv, Fate::dropped},  // the ratio image that extends the old pixels' range
    {0xeb, "JP"sv, Fate::dropped},       // JUMBF boxes: content credentials, bound to the old pixels by their hash
    {0xec, "Ducky"sv, Fate::ducky},
    {0xed, photoshop_signature, Fate::written},
    {0xee, "Adobe"sv, Fate::dropped},  // the colour transform of the old encoding, with which the new one decodes wrong
    {0xef, "Q"sv, Fate::dropped},      // GraphicConverter's quality of the old encoding: "Q" and a number
};

/// The segments of a JPEG file, walked by their lengths, so that what they hold is never taken for a marker.
struct JpegStructure {
  std::vector<Section> header;  ///< Up to the first scan: where readers look for metadata.
  std::vector<Section> later;   ///< The tables and scans of a progressive picture, and whatever stands between them.
  std::size_t end = 0;          ///< Where the picture ends, after its end marker; 0 where the file ends before.
};

/// Only the header where `whole` is false, without a walk through the scans.
JpegStructure jpegStructure(std::string_view file, bool whole = true) {
  constexpr std::uint8_t first_restart = 0xd0, last_without_length = 0xd9, fill = 0xff, start_of_scan = 0xda;
  JpegStructure structure;
  if (!file.starts_with(jpeg_start)) return structure;
  std::vector<Section>* segments = &structure.header;
  // Between segments, and in the data of a scan, which has a marker only where an 0xff is followed by another byte
  // than 0 (a stuffed 0xff), a fill byte or a restart marker.
  for (std::size_t at = file.find('\xff', jpeg_start.size()); at < file.size() - 1; at = file.find('\xff', at + 1)) {
    const std::string_view type = file.substr(at, 2);
    if (type == jpeg_end) {
      structure.end = at + 2;
      break;
    }
    const auto marker = static_cast<std::uint8_t>(type[1]);
    const bool hasLength = marker > 1 && marker != fill && (marker < first_restart || marker > last_without_length);
    if (!hasLength) continue;
    if (at + 4 > file.size()) break;
    const std::size_t length = qFromBigEndian<std::uint16_t>(&file[at + 2]);
    // libjpeg reads on behind a comment or application segment too short to hold its own length, as one that holds
    // nothing, and so do the readers built on it.
    const bool comment = marker == 0xfe || (marker >= 0xe0 && marker <= 0xef);
    if (length < 2 && comment) {
      at += 3;
      continue;
    }
    if (length < 2 || length > file.size() - at - 2) break;  // It would run past the end of the file.
    segments->push_back({type, file.substr(at + 4, length - 2)});
    if (marker == start_of_scan && !whole) break;
    if (marker == start_of_scan) segments = &structure.later;
    at += 1 + length;
  }
  return structure;
}

/// Photoshop's records but the quality, which it writes first; none where no other is left.
std::optional<std::string> withoutDuckyQuality(std::string_view data) {
  constexpr std::uint16_t quality = 1;
  constexpr std::size_t header = 5, record_header = 4;
  std::string kept(data.substr(0, header));
  std::size_t at = header;
  while (at + record_header <= data.size() && qFromBigEndian<std::uint16_t>(&data[at]) != 0) {
    const std::size_t end = std::min(data.size(), at + record_header + qFromBigEndian<std::uint16_t>(&data[at + 2]));
    if (qFromBigEndian<std::uint16_t>(&data[at]) != quality) kept += data.substr(at, end - at);
    at = end;
  }
  if (kept.size() == header) return std::nullopt;
  return kept.append(data.substr(at));  // The closing record.
}

bool isApplicationSegment(const Section& segment) {
  constexpr std::uint8_t first_application = 0xe0, last_application = 0xef;
  const auto marker = static_cast<std::uint8_t>(segment.type[1]);
  return first_application <= marker && marker <= last_application;
}

/// None for a kind that is not listed.
const SegmentKind* kindOf(const Section& segment) {
  const auto kind = std::ranges::find_if(segment_kinds, [&](const SegmentKind& kind) {
    return segment.type[1] == static_cast<char>(kind.marker) && segment.data.starts_with(kind.signature);
  });
  return kind == std::end(segment_kinds) ? nullptr : kind;
}

bool isJfifHeader(const Section& segment) {
  const SegmentKind* kind = kindOf(segment);
  return kind && kind->fate == Fate::header;
}

/// What of an application segment goes into the new picture as it is; none for the kinds that are written anew or
/// dropped, and for segments of other types.
std::optional<std::string> carriedData(const Section& segment) {
  if (!isApplicationSegment(segment)) return std::nullopt;
  const SegmentKind* kind = kindOf(segment);
  if (!kind) return std::string(segment.data);
  if (kind->fate == Fate::ducky) return withoutDuckyQuality(segment.data);
  return std::nullopt;
}

/// The marker of the segment that would hold more of the preview that this one holds: cameras go on in further APP2
/// segments, or from APP3 in APP4 and APP5. 0 where the preview ends here.
std::uint8_t previewGoesOnIn(const Section& segment) {
  constexpr std::uint8_t app2 = 0xe2, app5 = 0xe5;
  const auto marker = static_cast<std::uint8_t>(segment.type[1]);
  if (segment.data.ends_with(jpeg_end) || marker >= app5) return 0;
  return marker == app2 ? app2 : marker + 1;
}

bool startsTiff(std::string_view bytes) { return bytes.starts_with("II*\0"sv) || bytes.starts_with("MM\0*"sv); }

bool isExif(const Section& segment) { return segment.type == jpeg_app1 && segment.data.starts_with(exif_signature); }

bool isXmp(const Section& segment) { return segment.type == jpeg_app1 && segment.data.starts_with(xmp_signature); }

/// The Exif block of a JPEG file in its parts: where it is too long for one segment, the parts follow in further
/// segments, each without a header of its own.
std::vector<std::string_view> exifParts(std::string_view file) {
  const std::vector<Section> segments = jpegSegments(file);
  std::vector<std::string_view> parts;
  for (auto segment = std::ranges::find_if(segments, isExif);
       segment != segments.end() && isExif(*segment) &&
       (parts.empty() || !startsTiff(segment->data.substr(exif_signature.size())));
       ++segment) {
    parts.push_back(segment->data.substr(exif_signature.size()));
  }
  return parts;
}

/// A metadata trailer among the data after a JPEG picture, which other programs find from the end of the file.
struct Trailer {
  enum { none, found, damaged } state = none;
  std::size_t start = 0, end = 0;
  bool afcp = false;    ///< AFCP states where it and its parts are, from the start of the file.
  bool little = false;  ///< Its byte order, where it has numbers of more than a byte.
};

constexpr std::size_t afcp_record = 12;  ///< Its header and its closing record: "AXS!" or "AXS*" and 8 bytes.

/// A number of an AFCP trailer, in its byte order.
template <class Integer>
std::uint32_t afcpNumber(std::string_view bytes, std::size_t at, bool little) {
  return little ? qFromLittleEndian<Integer>(&bytes[at]) : qFromBigEndian<Integer>(&bytes[at]);
}

/// The AFCP trailer that ends at `end`, whose header and parts lie at or after `from`.
Trailer afcpTrailer(std::string_view bytes, std::size_t from, std::size_t end) {
  const std::size_t close = end - afcp_record;
  Trailer trailer{.state = Trailer::damaged, .end = end, .afcp = true, .little = bytes[close + 3] == '*'};
  const auto u16 = [&](std::size_t at) { return afcpNumber<std::uint16_t>(bytes, at, trailer.little); };
  const auto u32 = [&](std::size_t at) { return afcpNumber<std::uint32_t>(bytes, at, trailer.little); };
  trailer.start = u32(close + 4);
  if (trailer.start < from || trailer.start + afcp_record > close ||
      bytes.substr(trailer.start, 4) != bytes.substr(close, 4)) {
    return trailer;
  }
  const std::size_t directory = trailer.start + afcp_record, entries = u16(trailer.start + 6);
  if (entries * afcp_record > close - directory) return trailer;
  for (std::size_t entry = directory; entry < directory + entries * afcp_record; entry += afcp_record) {
    const std::size_t size = u32(entry + 4), at = u32(entry + 8);
    if (at < directory + entries * afcp_record || at > close || size > close - at) return trailer;
  }
  trailer.state = Trailer::found;
  return trailer;
}

/// The trailer that ends at `end`, among the data from `from` on.
Trailer lastTrailer(std::string_view bytes, std::size_t from, std::size_t end) {
  constexpr std::size_t fotostation_footer = 10, photo_mechanic_footer = 12;
  constexpr std::uint32_t largest = 0x7fffffff;
  const std::string_view data = bytes.substr(from, end - from);
  if (data.size() >= 2 * afcp_record && data.substr(data.size() - afcp_record, 3) == "AXS" &&
      (data[data.size() - afcp_record + 3] == '!' || data[data.size() - afcp_record + 3] == '*')) {
    return afcpTrailer(bytes, from, end);
  }
  // FotoStation's records, each with its type, its size and a signature after it.
  if (data.size() >= fotostation_footer && data.ends_with("\xa1\xb2\xc3\xd4")) {
    const std::size_t size = qFromBigEndian<std::uint32_t>(&data[data.size() - 8]);
    if (size < fotostation_footer || size > data.size()) return {Trailer::damaged};
    return {Trailer::found, end - size, end};
  }
  // Photo Mechanic's data sets, with their size and a signature after them.
  if (data.size() >= photo_mechanic_footer && data.ends_with("cbipcbbl")) {
    const std::size_t size = qFromBigEndian<std::uint32_t>(&data[data.size() - photo_mechanic_footer]);
    if (size > largest || size > data.size() - photo_mechanic_footer) return {Trailer::damaged};
    return {Trailer::found, end - photo_mechanic_footer - size, end};
  }
  return {};
}

/// The trailers at the end of the data from `from` on, the last first; none where one is damaged.
std::optional<std::vector<Trailer>> trailersAfter(std::string_view bytes, std::size_t from) {
  std::vector<Trailer> trailers;
  for (std::size_t end = bytes.size();;) {
    const Trailer trailer = lastTrailer(bytes, from, end);
    if (trailer.state == Trailer::damaged) return std::nullopt;
    if (trailer.state == Trailer::none) return trailers;
    trailers.push_back(trailer);
    end = trailer.start;
  }
}

/// Moves where an AFCP trailer states that it and its parts are by `by` bytes.
void moveAfcp(std::string& bytes, const Trailer& trailer, std::ptrdiff_t by) {
  const auto move = [&](std::size_t at) {
    const auto value = static_cast<std::uint32_t>(afcpNumber<std::uint32_t>(bytes, at, trailer.little) + by);
    trailer.little ? qToLittleEndian(value, &bytes[at]) : qToBigEndian(value, &bytes[at]);
  };
  move(trailer.end - afcp_record + 4);
  const std::size_t entries = afcpNumber<std::uint16_t>(bytes, trailer.start + 6, trailer.little);
  for (std::size_t i = 0; i < entries; ++i) move(trailer.start + afcp_record * (i + 1) + 8);
}

std::string app1Segment(std::string_view data) { return jpegSegment(jpeg_app1, data); }

/// In front of the picture's tables, and so behind all other metadata.
void appendJpegMetadata(std::string& file, std::string_view segments) {
  for (const auto& [type, data] : jpegSegments(file)) {
    if (type != jpeg_quantization) continue;
    file.insert(type.data() - file.data(), segments);
    return;
  }
}

}  // namespace

std::vector<Section> jpegSegments(std::string_view file) { return jpegStructure(file, false).header; }

JpegPicture jpegPicture(std::string_view file) {
  JpegStructure structure = jpegStructure(file);
  structure.header.insert(structure.header.end(), structure.later.begin(), structure.later.end());
  return {std::move(structure.header), structure.end == 0 ? 0 : structure.end - jpeg_end.size()};
}

std::string jpegSegment(std::string_view type, std::string_view data) {
  const std::size_t length = 2 + data.size();
  if (!std::in_range<std::uint16_t>(length)) return {};
  return (std::string(type) + bigEndian<std::uint16_t>(length)).append(data);
}

void insertJpegExif(std::string& file, std::string_view block) {
  constexpr std::size_t most = 0xffff - 2 - exif_signature.size();
  std::string segments;
  for (std::size_t at = 0, size = 0; at < block.size(); at += size) {
    size = std::min(most, block.size() - at);
    if (at + size < block.size() && startsTiff(block.substr(at + size))) --size;
    segments += app1Segment(std::string(exif_signature).append(block.substr(at, size)));
  }
  const Section first = jpegSegments(file).at(0);
  const std::size_t at = jpeg_start.size() + (first.type == jpeg_jfif ? 4 + first.data.size() : 0);
  file.insert(at, segments);
}

bool jpegEndsBeforeItsPicture(std::string_view file) { return jpegStructure(file).end == 0; }

std::string jpegExifBlock(std::string_view file) {
  std::string block;
  for (const std::string_view part : exifParts(file)) block += part;
  return block;
}

// In a picture of DCT blocks coded by Huffman tables, each block takes a code of at least one bit for its DC value.
bool jpegShorterThanItsFrame(std::string_view file) {
  constexpr std::uint8_t baseline = 0xc0, extended = 0xc1, progressive = 0xc2;
  constexpr std::size_t header = 6, component = 3, block = 8;
  for (const Section& segment : jpegSegments(file)) {
    const auto marker = static_cast<std::uint8_t>(segment.type[1]);
    if (marker != baseline && marker != extended && marker != progressive) continue;
    const std::string_view data = segment.data;
    const std::size_t components = data.size() > header ? static_cast<std::uint8_t>(data[5]) : 0;
    if (components == 0 || data.size() < header + components * component) return false;  // The decoder refuses it.
    const auto sampling = [&](std::size_t i, int shift) {
      return (static_cast<std::uint8_t>(data[7 + 3 * i]) >> shift) & 15;
    };
    int most[2] = {1, 1};
    for (std::size_t i = 0; i < components; ++i) {
      for (const int axis : {0, 1}) most[axis] = std::max(most[axis], sampling(i, axis == 0 ? 4 : 0));
    }
    const auto blocks = [&](std::uint64_t size, int axis) {
      const std::uint64_t samples = (size * std::max(1, sampling(0, axis == 0 ? 4 : 0)) + most[axis] - 1) / most[axis];
      return (samples + block - 1) / block;
    };
    const std::uint64_t count =
        blocks(qFromBigEndian<std::uint16_t>(&data[3]), 0) * blocks(qFromBigEndian<std::uint16_t>(&data[1]), 1);
    return 8 * std::uint64_t{file.size()} < count;
  }
  return false;
}

std::size_t jpegScanCount(std::string_view file) {
  constexpr std::string_view start_of_scan = "\xff\xda";
  const JpegStructure structure = jpegStructure(file);
  const auto scans = [&](const std::vector<Section>& segments) {
    return std::ranges::count(segments, start_of_scan, &Section::type);
  };
  return static_cast<std::size_t>(scans(structure.header) + scans(structure.later));
}

bool holdsSplitExif(std::string_view file) { return file.starts_with(jpeg_start) && exifParts(file).size() > 1; }

namespace {

constexpr std::size_t icc_number = icc_signature.size(), icc_count = icc_number + 1, icc_header = icc_count + 1;

bool isProfilePart(const Section& segment) {
  return segment.type == jpeg_app2 && segment.data.starts_with(icc_signature);
}

/// The segments of the colour profile in the order of their numbers, as libjpeg puts them together, whatever order
/// they stand in: each states its number and how many parts there are, all the same count, and each number from 1 to
/// that count stands once. None where they do not; empty for a file without a profile.
std::optional<std::vector<Section>> profileParts(std::string_view file) {
  std::vector<Section> parts;
  std::size_t stated = 0;
  for (const Section& segment : jpegSegments(file)) {
    if (!isProfilePart(segment)) continue;
    if (segment.data.size() < icc_header) return std::nullopt;
    const std::size_t number = static_cast<std::uint8_t>(segment.data[icc_number]),
                      count = static_cast<std::uint8_t>(segment.data[icc_count]);
    if (parts.empty()) {
      stated = count;
      parts.resize(count);
    }
    if (count != stated || number == 0 || number > count || !parts[number - 1].type.empty()) return std::nullopt;
    parts[number - 1] = segment;
  }
  if (std::ranges::any_of(parts, [](const Section& part) { return part.type.empty(); })) return std::nullopt;
  return parts;
}

/// The whole segment, from its marker.
std::string_view segmentBytes(const Section& segment) {
  return {segment.type.data(),
          static_cast<std::size_t>(segment.data.data() + segment.data.size() - segment.type.data())};
}

}  // namespace

bool holdsProfileInBrokenParts(std::string_view file) { return !profileParts(file); }

std::optional<std::string> jpegProfile(std::string_view file) {
  const auto parts = profileParts(file);
  if (!parts) return std::nullopt;
  std::string profile;
  for (const Section& part : *parts) profile += part.data.substr(icc_header);
  return profile;
}

std::string withProfileInOrder(std::string_view file) {
  const auto parts = profileParts(file);
  if (!parts) return {};
  std::string ordered;
  std::size_t copied = 0, next = 0;
  bool moved = false;
  for (const Section& segment : jpegSegments(file)) {
    if (!isProfilePart(segment)) continue;
    const std::string_view bytes = segmentBytes(segment), in = segmentBytes((*parts)[next++]);
    moved = moved || in.data() != bytes.data();
    ordered.append(file.substr(copied, bytes.data() - file.data() - copied)).append(in);
    copied = bytes.data() + bytes.size() - file.data();
  }
  if (!moved) return {};
  return ordered.append(file.substr(copied));
}

bool holdsMetadataAfterTheFirstScan(std::string_view file) {
  return std::ranges::any_of(jpegStructure(file).later, [](const Section& segment) {
    const SegmentKind* kind = kindOf(segment);
    return segment.type == jpeg_comment || (isApplicationSegment(segment) && !(kind && kind->fate == Fate::dropped));
  });
}

std::optional<std::string> findJpegTrailers(std::string_view file) {
  const std::size_t end = jpegStructure(file).end;
  if (end == 0) return std::string();
  const auto trailers = trailersAfter(file, end);
  if (!trailers) return std::nullopt;
  const std::size_t start = trailers->empty() ? file.size() : trailers->back().start;
  std::string kept(file.substr(start));
  for (Trailer trailer : *trailers) {
    if (!trailer.afcp) continue;
    trailer.start -= start;
    trailer.end -= start;
    moveAfcp(kept, trailer, -static_cast<std::ptrdiff_t>(start));
  }
  return kept;
}

void appendJpegTrailers(std::string& file, std::string_view trailers) {
  const std::size_t start = file.size();
  file += trailers;
  for (Trailer trailer : trailersAfter(trailers, 0).value_or(std::vector<Trailer>())) {
    if (!trailer.afcp) continue;
    trailer.start += start;
    trailer.end += start;
    moveAfcp(file, trailer, static_cast<std::ptrdiff_t>(start));
  }
}

namespace {

constexpr std::string_view jfif_signature = "JFIF\0"sv;
constexpr std::size_t jfif_density = 7, jfif_length = 12;  // The unit, then the densities.

}  // namespace

std::optional<DensityPlace> jfifDensity(std::string_view file) {
  const std::vector<Section> segments = jpegSegments(file);
  const auto jfif = std::ranges::find_if(segments, [](const Section& segment) {
    return segment.type == jpeg_jfif && segment.data.starts_with(jfif_signature) && segment.data.size() >= jfif_length;
  });
  if (jfif == segments.end()) return std::nullopt;
  const std::string_view data = jfif->data;
  return DensityPlace{
      {StatedDensity::Header::jfif, static_cast<std::uint8_t>(data[jfif_density]),
       qFromBigEndian<std::uint16_t>(&data[jfif_density + 1]), qFromBigEndian<std::uint16_t>(&data[jfif_density + 3])},
      static_cast<std::size_t>(data.data() - file.data()) + jfif_density};
}

void writeJfifDensity(std::string& file, const DensityPlace& place, const StatedDensity& density) {
  // A JFIF density has 16 bits: a larger ratio from a pHYs chunk is made smaller, as near as it goes.
  const double scale = std::max({1.0, density.x / 65535.0, density.y / 65535.0});
  const auto fitted = [&](std::uint32_t value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value / scale), value ? 1L : 0L, 65535L));
  };
  StatedDensity written = density;
  written.x = fitted(density.x);
  written.y = fitted(density.y);
  file.replace(place.at, 5,
               std::string(1, static_cast<char>(written.unit)) + bigEndian<std::uint16_t>(written.x) +
                   bigEndian<std::uint16_t>(written.y));
}

std::optional<JfifHeader> findJfifHeader(std::string_view file) {
  constexpr std::size_t thumbnail_size = jfif_length;  // Its width and height, and then its pixels.
  if (!file.starts_with(jpeg_start)) return std::nullopt;
  JfifHeader header;
  for (const Section& segment : jpegSegments(file)) {
    header.behindExif = header.behindExif || isExif(segment);
    if (!isJfifHeader(segment)) continue;
    std::string data(segment.data);
    // The thumbnail shows the old picture.
    if (data.size() > thumbnail_size + 1 && (data[thumbnail_size] != 0 || data[thumbnail_size + 1] != 0)) {
      data.replace(thumbnail_size, std::string::npos, 2, '\0');
    }
    header.segment = jpegSegment(segment.type, data);
    return header;
  }
  return JfifHeader{};
}

void putJfifHeader(std::string& file, const JfifHeader& header) {
  const std::vector<Section> segments = jpegSegments(file);
  if (!segments.empty() && isJfifHeader(segments.front())) {
    file.erase(jpeg_start.size(), segments.front().data.data() + segments.front().data.size() - file.data() - 2);
  }
  std::size_t at = jpeg_start.size();
  if (const std::vector<std::string_view> exif = exifParts(file); header.behindExif && !exif.empty()) {
    at = exif.back().data() + exif.back().size() - file.data();
  }
  file.insert(at, header.segment);
}

std::vector<TextSection> jpegTextSections(std::string_view file) {
  std::vector<TextSection> found;
  const auto keep = [&](const Section& section) {
    found.push_back({std::string(section.type), std::string(section.data)});
  };
  // Exiv2 reads only the first Exif block; other readers read them all.
  const std::vector<std::string_view> exif = exifParts(file);
  const auto inExif = [&](const Section& segment) {
    return std::ranges::any_of(
        exif, [&](std::string_view part) { return part.data() == segment.data.data() + exif_signature.size(); });
  };
  bool jfif = false;
  std::uint8_t previewGoesOn = 0;
  for (const Section& segment : jpegSegments(file)) {
    const SegmentKind* kind = kindOf(segment);
    const bool morePreview = !kind && static_cast<std::uint8_t>(segment.type[1]) == std::exchange(previewGoesOn, 0);
    if (morePreview || (kind && kind->fate == Fate::preview)) {
      previewGoesOn = previewGoesOnIn(segment);
    } else if (segment.type == jpeg_comment) {
      keep(segment);  // Exiv2 would end it with a zero byte.
    } else if (isJfifHeader(segment)) {
      if (std::exchange(jfif, true)) keep(segment);
    } else if (isExif(segment)) {
      if (!inExif(segment)) keep(segment);
    } else if (auto data = carriedData(segment)) {
      found.push_back({std::string(segment.type), std::move(*data)});
    }
  }
  return found;
}

void insertJpegSections(std::string& file, const std::vector<TextSection>& sections) {
  std::string segments;
  for (const TextSection& section : sections) {
    if (section.type.starts_with('\xff')) segments += jpegSegment(section.type, section.data);
  }
  appendJpegMetadata(file, segments);
}

std::vector<std::string> jpegXmpPackets(std::string_view file) {
  std::vector<std::string> packets;
  for (const Section& segment : jpegSegments(file)) {
    if (isXmp(segment)) packets.emplace_back(segment.data.substr(xmp_signature.size()));
  }
  return packets;
}

std::vector<TextSection> jpegXmpSections(std::string_view file) {
  std::vector<TextSection> sections;
  for (const Section& segment : jpegSegments(file)) {
    if (isXmp(segment)) sections.push_back({std::string(segment.type), std::string(segment.data)});
  }
  return sections;
}

std::vector<MetadataPiece> jpegMetadataPieces(std::string_view file) {
  std::vector<MetadataPiece> pieces;
  std::string profile;
  for (const Section& section : jpegSegments(file)) {
    const auto& [type, data] = section;
    const std::string segment = jpegSegment(type, data);
    const auto alone = [&](std::string segments) { return std::string(jpeg_start) + segments + std::string(jpeg_end); };
    if (isExif(section)) {
      pieces.push_back({"Exif data", alone(segment)});  // Carried over as it is all the same.
    } else if (isXmp(section)) {
      pieces.push_back({"XMP data", alone(segment), TextSection{std::string(type), std::string(data)}});
    } else if (isProfilePart(section)) {
      profile += segment;
    }
  }
  if (const auto parts = profileParts(file); parts && !parts->empty()) {
    profile.clear();
    for (const Section& part : *parts) profile += jpegSegment(part.type, part.data);
  }
  if (!profile.empty()) pieces.push_back({"colour profile", std::string(jpeg_start) + profile + std::string(jpeg_end)});
  return pieces;
}

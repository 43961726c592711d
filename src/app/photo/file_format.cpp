#include "app/photo/file_format.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <boost/crc.hpp>
#include <cstdint>
#include <utility>

using namespace std::string_view_literals;

namespace {

constexpr std::string_view jpeg_start = "\xff\xd8";
constexpr std::string_view jpeg_end = "\xff\xd9";
constexpr std::string_view jpeg_jfif = "\xff\xe0";
constexpr std::string_view jpeg_app1 = "\xff\xe1";
constexpr std::string_view jpeg_quantization = "\xff\xdb";
constexpr std::string_view exif_signature = "Exif\0\0"sv;
constexpr std::string_view extended_xmp_signature = "http://ns.adobe.com/xmp/extension/";
constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view png_exif = "eXIf";
constexpr std::size_t png_header_end = 33;  // The signature and the IHDR chunk.

/// A segment of a JPEG file or a chunk of a PNG file.
struct Section {
  std::string_view type;
  std::string_view data;
};

std::vector<Section> jpegSegments(std::string_view file) {
  constexpr std::uint8_t first_restart = 0xd0, last_without_length = 0xd9, fill = 0xff;
  std::vector<Section> segments;
  for (std::size_t at = file.find('\xff'); at < file.size() - 1; at = file.find('\xff', at + 1)) {
    const std::string_view type = file.substr(at, 2);
    if (type == jpeg_end) {
      segments.push_back({type});
      break;
    }
    const auto marker = static_cast<std::uint8_t>(type[1]);
    const bool hasLength = marker > 1 && marker != fill && (marker < first_restart || marker > last_without_length);
    if (!hasLength || at + 4 > file.size()) continue;
    const std::size_t length = std::max<std::size_t>(2, qFromBigEndian<std::uint16_t>(&file[at + 2]));
    segments.push_back({type, file.substr(at + 4, length - 2)});
    at += 1 + length;
  }
  return segments;
}

std::vector<Section> pngChunks(std::string_view file) {
  constexpr std::size_t frame = 12;  // The length, the type and the checksum.
  std::vector<Section> chunks;
  for (std::size_t at = png_signature.size(); at + frame <= file.size(); at += frame + chunks.back().data.size()) {
    chunks.push_back({file.substr(at + 4, 4), file.substr(at + 8, qFromBigEndian<std::uint32_t>(&file[at]))});
  }
  return chunks;
}

template <class Integer>
std::string bigEndian(std::size_t value) {
  std::string bytes(sizeof(Integer), '\0');
  qToBigEndian(static_cast<Integer>(value), bytes.data());
  return bytes;
}

std::string pngChunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type).append(data);
  boost::crc_32_type crc;
  crc.process_bytes(body.data(), body.size());
  return bigEndian<std::uint32_t>(data.size()) + body + bigEndian<std::uint32_t>(crc.checksum());
}

void insertPngChunk(std::string& file, std::string_view type, std::string_view data) {
  file.insert(png_header_end, pngChunk(type, data));
}

/// Empty when the data is too long for one.
std::string app1Segment(std::string_view data) {
  const std::size_t length = 2 + data.size();
  if (!std::in_range<std::uint16_t>(length)) return {};
  return (std::string(jpeg_app1) + bigEndian<std::uint16_t>(length)).append(data);
}

void insertJpegExif(std::string& file, std::string_view block) {
  const Section first = jpegSegments(file).at(0);
  const std::size_t at = jpeg_start.size() + (first.type == jpeg_jfif ? 4 + first.data.size() : 0);
  file.insert(at, app1Segment(std::string(exif_signature).append(block)));
}

/// In front of the picture's tables, and so behind all other metadata.
void appendJpegMetadata(std::string& file, std::string_view segments) {
  for (const auto& [type, data] : jpegSegments(file)) {
    if (type != jpeg_quantization) continue;
    file.insert(type.data() - file.data(), segments);
    return;
  }
}

/// Text chunks also wrap XMP, Exif, IPTC and profiles, which are written from what was read of them.
bool isPlainPngText(const Section& chunk) {
  return (chunk.type == "tEXt" || chunk.type == "zTXt" || chunk.type == "iTXt") &&
         !chunk.data.starts_with("XML:com.adobe.xmp") && !chunk.data.starts_with("Raw profile type");
}

}  // namespace

bool isTiffFile(std::string_view file) { return file.starts_with("II") || file.starts_with("MM"); }

bool isCutOff(std::string_view file) {
  if (file.starts_with(jpeg_start)) return std::ranges::count(jpegSegments(file), jpeg_end, &Section::type) == 0;
  if (file.starts_with("BM")) return file.size() < 6 || file.size() < qFromLittleEndian<std::uint32_t>(&file[2]);
  return false;
}

std::string_view findExifBlock(std::string_view file) {
  if (file.starts_with(jpeg_start)) {
    for (const auto& [type, data] : jpegSegments(file)) {
      if (type == jpeg_app1 && data.starts_with(exif_signature)) return data.substr(exif_signature.size());
    }
  } else if (file.starts_with(png_signature)) {
    for (const auto& [type, data] : pngChunks(file)) {
      if (type == png_exif) return data;
    }
  }
  return {};
}

void insertExifBlock(std::string& file, std::string_view block) {
  file.starts_with(jpeg_start) ? insertJpegExif(file, block) : insertPngChunk(file, png_exif, block);
}

void insertPngProfile(std::string& file, std::string_view profile) {
  const QByteArray deflated = qCompress(reinterpret_cast<const uchar*>(profile.data()), std::ssize(profile))
                                  .mid(sizeof(quint32));  // Qt puts the length in front.
  insertPngChunk(file, "iCCP", std::string("ICC Profile\0\0"sv) + deflated.toStdString());
}

std::vector<TextSection> findTextSections(std::string_view file) {
  std::vector<TextSection> found;
  const auto keep = [&](const Section& section) {
    found.push_back({std::string(section.type), std::string(section.data)});
  };
  if (file.starts_with(jpeg_start)) {
    for (const Section& segment : jpegSegments(file)) {
      if (segment.type == jpeg_app1 && segment.data.starts_with(extended_xmp_signature)) keep(segment);
    }
  } else if (file.starts_with(png_signature)) {
    for (const Section& chunk : pngChunks(file)) {
      if (isPlainPngText(chunk)) keep(chunk);
    }
  }
  return found;
}

void insertTextSections(std::string& file, const std::vector<TextSection>& sections) {
  std::string segments, chunks;
  for (const auto& [type, data] : sections) {
    if (type == jpeg_app1) {
      segments += app1Segment(data);
    } else {
      chunks += pngChunk(type, data);
    }
  }
  if (file.starts_with(jpeg_start)) appendJpegMetadata(file, segments);
  if (file.starts_with(png_signature)) file.insert(png_header_end, chunks);
}

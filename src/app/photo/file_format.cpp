#include "app/photo/file_format.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <boost/crc.hpp>
#include <cstdint>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

constexpr std::string_view jpeg_start = "\xff\xd8";
constexpr std::string_view jpeg_end = "\xff\xd9";
constexpr std::string_view jpeg_jfif = "\xff\xe0";
constexpr std::string_view jpeg_exif = "\xff\xe1";
constexpr std::string_view exif_signature = "Exif\0\0"sv;
constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view png_exif = "eXIf";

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

void insertPngChunk(std::string& file, std::string_view type, std::string_view data) {
  constexpr std::size_t header_end = 33;  // The signature and the IHDR chunk.
  const std::string body = std::string(type).append(data);
  boost::crc_32_type crc;
  crc.process_bytes(body.data(), body.size());
  file.insert(header_end, bigEndian<std::uint32_t>(data.size()) + body + bigEndian<std::uint32_t>(crc.checksum()));
}

void insertJpegExif(std::string& file, std::string_view block) {
  const std::size_t length = 2 + exif_signature.size() + block.size();
  if (!std::in_range<std::uint16_t>(length)) return;
  const Section first = jpegSegments(file).at(0);
  const std::size_t at = jpeg_start.size() + (first.type == jpeg_jfif ? 4 + first.data.size() : 0);
  file.insert(at, (std::string(jpeg_exif) + bigEndian<std::uint16_t>(length)).append(exif_signature).append(block));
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
      if (type == jpeg_exif && data.starts_with(exif_signature)) return data.substr(exif_signature.size());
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

#include "app/photo/file_format.h"

#include <QtEndian>
#include <boost/crc.hpp>
#include <cstdint>

namespace {

bool jpegReachesItsEnd(std::string_view file) {
  constexpr std::uint8_t first_restart = 0xd0, start_of_image = 0xd8, end_of_image = 0xd9, fill = 0xff;
  for (std::size_t at = file.find('\xff'); at < file.size() - 1; at = file.find('\xff', at + 1)) {
    const auto marker = static_cast<std::uint8_t>(file[at + 1]);
    if (marker == end_of_image) return true;
    // Segments are skipped whole, since a thumbnail inside one has an end of its own.
    const bool has_length = marker > 1 && marker != fill && (marker < first_restart || marker > start_of_image);
    if (has_length && at + 4 <= file.size()) at += 1 + qFromBigEndian<std::uint16_t>(&file[at + 2]);
  }
  return false;
}

std::string bigEndian(std::uint32_t value) {
  std::string bytes(sizeof value, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

}  // namespace

bool isTiffFile(std::string_view file) { return file.starts_with("II") || file.starts_with("MM"); }

bool isCutOff(std::string_view file) {
  if (file.starts_with("\xff\xd8")) return !jpegReachesItsEnd(file);
  if (file.starts_with("BM")) return file.size() < 6 || file.size() < qFromLittleEndian<std::uint32_t>(&file[2]);
  return false;
}

void insertPngChunk(std::string& file, std::string_view type, std::string_view data) {
  constexpr std::size_t header_end = 33;  // The signature and the IHDR chunk.
  const std::string body = std::string(type).append(data);
  boost::crc_32_type crc;
  crc.process_bytes(body.data(), body.size());
  file.insert(header_end, bigEndian(data.size()) + body + bigEndian(crc.checksum()));
}

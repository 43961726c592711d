#include "app/photo/webp_chunks.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/photo/file_sections.h"

namespace {

constexpr std::size_t riff_header = 12;  // "RIFF", the size of what follows, "WEBP".
constexpr std::size_t chunk_header = 8;  // The type, and the size of the data, which is padded to an even length.
constexpr std::string_view extended_header = "VP8X", exif_chunk = "EXIF", xmp_chunk = "XMP ";
constexpr char exif_flag = 0x08;  // Of the first byte of the extended header's data.

struct Chunk {
  std::string_view type, data;
  std::size_t at = 0;  ///< Of its header.
};

/// The chunks within the size that the RIFF header states, up to one that runs past it.
std::vector<Chunk> webpChunks(std::string_view file) {
  if (!isWebpFile(file)) return {};
  const std::size_t end = std::min<std::uint64_t>(file.size(), 8 + qFromLittleEndian<std::uint32_t>(&file[4]));
  std::vector<Chunk> chunks;
  for (std::size_t at = riff_header; at + chunk_header <= end;) {
    const std::size_t size = qFromLittleEndian<std::uint32_t>(&file[at + 4]);
    if (size > end - at - chunk_header) break;
    chunks.push_back({file.substr(at, 4), file.substr(at + chunk_header, size), at});
    at += chunk_header + size + size % 2;
  }
  return chunks;
}

/// The data of the first EXIF chunk, split where its block begins; none where it holds no block.
std::optional<std::pair<std::string_view, std::string_view>> exifParts(std::string_view file) {
  for (const Chunk& chunk : webpChunks(file)) {
    if (chunk.type != exif_chunk) continue;
    const std::string_view data = chunk.data;
    const std::size_t lead = data.starts_with(exif_signature) ? exif_signature.size() : 0;
    const std::string_view block = data.substr(lead);
    if (!block.starts_with(std::string_view("II*\0", 4)) && !block.starts_with(std::string_view("MM\0*", 4))) {
      return std::nullopt;
    }
    return std::pair(data.substr(0, lead), block);
  }
  return std::nullopt;
}

}  // namespace

bool isWebpFile(std::string_view file) {
  return file.size() >= riff_header && file.starts_with("RIFF") && file.substr(8, 4) == "WEBP";
}

std::string webpExifBlock(std::string_view file) {
  const auto parts = exifParts(file);
  return parts ? std::string(parts->second) : std::string();
}

std::string webpExifLead(std::string_view file) {
  const auto parts = exifParts(file);
  return parts ? std::string(parts->first) : std::string();
}

void insertWebpExif(std::string& file, std::string_view block, std::string_view lead) {
  const std::vector<Chunk> chunks = webpChunks(file);
  if (chunks.empty() || chunks.front().type != extended_header || chunks.front().data.empty()) return;
  const auto xmp = std::ranges::find(chunks, xmp_chunk, &Chunk::type);
  const Chunk& last = chunks.back();
  const std::size_t at =
      xmp != chunks.end() ? xmp->at : last.at + chunk_header + last.data.size() + last.data.size() % 2;
  const std::size_t size = lead.size() + block.size();
  std::string chunk(exif_chunk);
  chunk.resize(chunk_header + size + size % 2, '\0');
  qToLittleEndian(static_cast<std::uint32_t>(size), chunk.data() + 4);
  std::ranges::copy(lead, chunk.begin() + chunk_header);
  std::ranges::copy(block, chunk.begin() + static_cast<std::ptrdiff_t>(chunk_header + lead.size()));
  file.insert(std::min(at, file.size()), chunk);
  file[chunks.front().at + chunk_header] |= exif_flag;
  const std::uint32_t riffSize = qFromLittleEndian<std::uint32_t>(file.data() + 4);
  qToLittleEndian(static_cast<std::uint32_t>(riffSize + chunk.size()), file.data() + 4);
}

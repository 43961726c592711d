#include "app/photo/webp_chunks.h"

#include <webp/demux.h>

#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/photo/file_sections.h"

namespace {

constexpr std::size_t riff_header = 12;  // "RIFF", the size of what follows, "WEBP".
constexpr std::size_t chunk_header = 8;  // The type, and the size of the data, which is padded to an even length.
constexpr std::string_view extended_header = "VP8X", exif_chunk = "EXIF", xmp_chunk = "XMP ", profile_chunk = "ICCP";
constexpr std::string_view alpha_chunk = "ALPH", animation_chunk = "ANIM", lossless_chunk = "VP8L",
                           lossy_chunk = "VP8 ";
// Of the first byte of the extended header's data, which tells what else the file holds.
constexpr char profile_flag = 0x20, alpha_flag = 0x10, exif_flag = 0x08, xmp_flag = 0x04, animation_flag = 0x02;
constexpr std::size_t extended_header_size = 10;  // The flags, three reserved bytes, the canvas's width and height.

/// What becomes of a kind of chunk of a WebP file in the new picture.
enum class Fate {
  encoded,  ///< The picture, which the encoder writes anew.
  header,   ///< The extended header, which tells anew what the new file holds.
  written,  ///< Read, and written anew from what was read.
  carried,  ///< Byte for byte, on the same side of the picture's data as it stood.
};

/// A chunk of a kind that is not listed is another program's, and carried.
constexpr std::pair<std::string_view, Fate> chunk_kinds[] = {
    {lossy_chunk, Fate::encoded},     {lossless_chunk, Fate::encoded}, {alpha_chunk, Fate::encoded},
    {animation_chunk, Fate::encoded}, {"ANMF", Fate::encoded},         {extended_header, Fate::header},
    {profile_chunk, Fate::written},   {exif_chunk, Fate::written},     {xmp_chunk, Fate::written},
};

Fate fateOf(std::string_view type) {
  const auto kind = std::ranges::find(chunk_kinds, type, &std::pair<std::string_view, Fate>::first);
  return kind != std::end(chunk_kinds) ? kind->second : Fate::carried;
}

struct Chunk {
  std::string_view type, data;
  std::size_t at = 0;  ///< Of its header.

  std::size_t end() const { return at + chunk_header + data.size() + data.size() % 2; }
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

std::string riffChunk(std::string_view type, std::string_view data) {
  std::string chunk(type);
  chunk.resize(chunk_header + data.size() + data.size() % 2, '\0');
  qToLittleEndian(static_cast<std::uint32_t>(data.size()), chunk.data() + 4);
  std::ranges::copy(data, chunk.begin() + chunk_header);
  return chunk;
}

/// Puts `bytes` into the file at `at`, which the RIFF header's size then counts.
void insertIntoRiff(std::string& file, std::size_t at, std::string_view bytes) {
  file.insert(std::min(at, file.size()), bytes);
  const std::uint32_t riffSize = qFromLittleEndian<std::uint32_t>(file.data() + 4);
  qToLittleEndian(static_cast<std::uint32_t>(riffSize + bytes.size()), file.data() + 4);
}

/// The flags of an extended header for what the chunks hold.
char flagsFor(const std::vector<Chunk>& chunks) {
  char flags = 0;
  for (const Chunk& chunk : chunks) {
    if (chunk.type == profile_chunk) flags |= profile_flag;
    if (chunk.type == exif_chunk) flags |= exif_flag;
    if (chunk.type == xmp_chunk) flags |= xmp_flag;
    if (chunk.type == animation_chunk) flags |= animation_flag;
    // A lossless picture tells in its header whether it uses its alpha, in the 29th bit behind its signature byte.
    constexpr std::uint32_t alpha_is_used = 1U << 28;
    const bool losslessAlpha = chunk.type == lossless_chunk && chunk.data.size() >= 5 &&
                               (qFromLittleEndian<std::uint32_t>(chunk.data.data() + 1) & alpha_is_used);
    if (chunk.type == alpha_chunk || losslessAlpha) flags |= alpha_flag;
  }
  return flags;
}

/// The size of the picture that a lossless or lossy picture chunk states; none for another.
std::optional<std::pair<std::uint32_t, std::uint32_t>> canvasOf(const Chunk& picture) {
  constexpr int side_bits = 14;
  constexpr std::uint32_t side_mask = (1U << side_bits) - 1;
  const std::string_view data = picture.data;
  if (picture.type == lossless_chunk && data.size() >= 5 && data[0] == '\x2f') {
    const auto bits = qFromLittleEndian<std::uint32_t>(data.data() + 1);
    return std::pair((bits & side_mask) + 1, ((bits >> side_bits) & side_mask) + 1);
  }
  // Behind the frame tag, the start code, then the width and height with their scales above.
  if (picture.type == lossy_chunk && data.size() >= 10 && data.substr(3, 3) == "\x9d\x01\x2a") {
    return std::pair(qFromLittleEndian<std::uint16_t>(data.data() + 6) & side_mask,
                     qFromLittleEndian<std::uint16_t>(data.data() + 8) & side_mask);
  }
  return std::nullopt;
}

/// An extended header for a file of the picture alone and the chunks named in `flags`; empty where the picture's size
/// cannot be told.
std::string extendedHeaderFor(const Chunk& picture, char flags) {
  const auto canvas = canvasOf(picture);
  if (!canvas || canvas->first == 0 || canvas->second == 0) return {};
  std::string data(extended_header_size, '\0');
  data[0] = flags;
  // Each side less one, in three bytes.
  const auto put = [&](std::size_t at, std::uint32_t side) {
    for (int i = 0; i < 3; ++i) data[at + i] = static_cast<char>(((side - 1) >> (8 * i)) & 0xff);
  };
  put(4, canvas->first);
  put(7, canvas->second);
  return riffChunk(extended_header, data);
}

const Chunk* firstPictureChunk(const std::vector<Chunk>& chunks) {
  const auto picture =
      std::ranges::find_if(chunks, [](const Chunk& chunk) { return fateOf(chunk.type) == Fate::encoded; });
  return picture != chunks.end() ? &*picture : nullptr;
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
  std::vector<Chunk> chunks = webpChunks(file);
  if (chunks.empty()) return;
  if (chunks.front().type != extended_header) {
    // Readers take an Exif chunk only behind an extended header.
    const Chunk* picture = firstPictureChunk(chunks);
    const std::string header = picture ? extendedHeaderFor(*picture, flagsFor(chunks)) : std::string();
    if (header.empty()) return;
    insertIntoRiff(file, chunks.front().at, header);
    chunks = webpChunks(file);
  }
  if (chunks.front().data.empty()) return;
  const auto xmp = std::ranges::find(chunks, xmp_chunk, &Chunk::type);
  const std::size_t at = xmp != chunks.end() ? xmp->at : chunks.back().end();
  insertIntoRiff(file, at, riffChunk(exif_chunk, std::string(lead).append(block)));
  file[chunks.front().at + chunk_header] |= exif_flag;
}

std::vector<TextSection> webpTextSections(std::string_view file) {
  std::vector<TextSection> found;
  bool behindPicture = false;
  for (const Chunk& chunk : webpChunks(file)) {
    const Fate fate = fateOf(chunk.type);
    behindPicture = behindPicture || fate == Fate::encoded;
    if (fate == Fate::carried) {
      found.push_back({.type = std::string(chunk.type),
                       .data = std::string(chunk.data),
                       .behindPicture = behindPicture,
                       .webpChunk = true});
    }
  }
  return found;
}

void insertWebpChunks(std::string& file, const std::vector<TextSection>& sections) {
  std::string front, behind;
  for (const TextSection& section : sections) {
    if (section.webpChunk) (section.behindPicture ? behind : front) += riffChunk(section.type, section.data);
  }
  std::vector<Chunk> chunks = webpChunks(file);
  const Chunk* picture = firstPictureChunk(chunks);
  if ((front.empty() && behind.empty()) || !picture) return;
  const bool extended = chunks.front().type == extended_header && chunks.front().data.size() >= extended_header_size;
  if (!front.empty() && !extended) {
    // The picture comes first in a file without one.
    const std::string header = extendedHeaderFor(*picture, flagsFor(chunks));
    if (header.empty()) return;
    front.insert(0, header);
  }
  insertIntoRiff(file, chunks.back().end(), behind);
  insertIntoRiff(file, picture->at, front);

  // Exiv2 writes an extended header into every file. Where it announces nothing and nothing stands in front of the
  // picture, the file goes without, as the photograph did where it held these chunks alone.
  chunks = webpChunks(file);
  if (!extended || chunks.size() < 2) return;
  const char flags = flagsFor(chunks);
  file[chunks.front().at + chunk_header] = flags;
  if (flags == 0 && front.empty() && fateOf(chunks[1].type) == Fate::encoded) {
    const std::size_t size = chunks[1].at - chunks.front().at;
    file.erase(chunks.front().at, size);
    const std::uint32_t riffSize = qFromLittleEndian<std::uint32_t>(file.data() + 4);
    qToLittleEndian(static_cast<std::uint32_t>(riffSize - size), file.data() + 4);
  }
}

void insertWebpProfile(std::string& file, std::string_view profile) {
  const std::vector<Chunk> chunks = webpChunks(file);
  if (chunks.empty() || fateOf(chunks.front().type) != Fate::encoded) return;
  std::vector<Chunk> withProfile = chunks;
  withProfile.push_back({profile_chunk, profile});
  const std::string header = extendedHeaderFor(chunks.front(), flagsFor(withProfile));
  if (header.empty()) return;
  insertIntoRiff(file, chunks.front().at, header + riffChunk(profile_chunk, profile));
}

std::vector<std::string> webpRefusals(std::string_view file) {
  constexpr std::pair<std::string_view, std::string_view> written[] = {
      {profile_chunk, "colour profiles"}, {exif_chunk, "Exif blocks"}, {xmp_chunk, "XMP packets"}};
  const std::vector<Chunk> chunks = webpChunks(file);
  std::vector<std::string> refusals;
  for (const auto& [type, what] : written) {
    // WebP allows one of each, and readers differ in which they read.
    if (std::ranges::count(chunks, type, &Chunk::type) < 2) continue;
    refusals.push_back("The file holds several " + std::string(what) +
                       ", where WebP allows one, and all but one would be lost.");
  }
  return refusals;
}

bool webpHoldsPicture(std::string_view file, std::string_view encoded, std::uint32_t width, std::uint32_t height) {
  const std::vector<Chunk> chunks = webpChunks(encoded);
  const Chunk* picture = firstPictureChunk(chunks);
  if (!picture) return false;
  const WebPData data{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
  const std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demuxer(WebPDemux(&data), &WebPDemuxDelete);
  if (!demuxer || WebPDemuxGetI(demuxer.get(), WEBP_FF_FRAME_COUNT) != 1 ||
      WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH) != width ||
      WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT) != height) {
    return false;
  }
  WebPIterator frame;
  if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return false;
  // The frame's data begins with the header of its chunk.
  const std::string_view stored(reinterpret_cast<const char*>(frame.fragment.bytes), frame.fragment.size);
  const bool whole = frame.width == static_cast<int>(width) && frame.height == static_cast<int>(height) &&
                     stored == encoded.substr(picture->at, picture->end() - picture->at);
  WebPDemuxReleaseIterator(&frame);
  return whole;
}

#include "app/photo/png_chunks.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <boost/crc.hpp>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <ranges>

using namespace std::string_view_literals;

namespace {

constexpr std::string_view png_xmp_keyword = "XML:com.adobe.xmp\0"sv;
constexpr std::string_view png_exif = "eXIf";
constexpr std::size_t png_header_end = 33;  // The signature and the IHDR chunk.
constexpr std::size_t phys_length = 9;      // The densities, then the unit.

std::vector<Section> pngChunks(std::string_view file) {
  constexpr std::size_t frame = 12;  // The length, the type and the checksum.
  std::vector<Section> chunks;
  for (std::size_t at = png_signature.size(); at + frame <= file.size(); at += frame + chunks.back().data.size()) {
    chunks.push_back({file.substr(at + 4, 4), file.substr(at + 8, qFromBigEndian<std::uint32_t>(&file[at]))});
  }
  return chunks;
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

bool isPngText(const Section& chunk) { return chunk.type == "tEXt" || chunk.type == "zTXt" || chunk.type == "iTXt"; }

/// The gamma, the primaries or the rendering intent of sRGB, which hold for any pixel layout.
bool isPngColourType(std::string_view type) { return type == "gAMA" || type == "cHRM" || type == "sRGB"; }

/// Text chunks also wrap XMP, Exif, IPTC and profiles, which are written from what was read of them.
bool isPlainPngText(const Section& chunk) {
  return isPngText(chunk) && !chunk.data.starts_with("XML:com.adobe.xmp") &&
         !chunk.data.starts_with("Raw profile type");
}

/// Empty if it cannot be inflated.
std::string inflated(std::string_view deflated) {
  // Qt wants the length in front, and takes it as a first guess.
  const QByteArray framed = QByteArray::fromStdString(bigEndian<std::uint32_t>(deflated.size() * 4)) +
                            QByteArray(deflated.data(), std::ssize(deflated));
  return qUncompress(framed).toStdString();
}

/// The text of an iTXt or tEXt chunk, after its keyword; empty if it cannot be inflated.
std::string pngText(const Section& chunk) {
  const std::size_t keywordEnd = chunk.data.find('\0');
  if (keywordEnd == std::string_view::npos) return {};
  if (chunk.type == "tEXt") return std::string(chunk.data.substr(keywordEnd + 1));
  if (chunk.type == "zTXt") return inflated(chunk.data.substr(std::min(keywordEnd + 2, chunk.data.size())));
  // The compression flag and method, the language and the translated keyword.
  const std::size_t language = keywordEnd + 3;
  const std::size_t translated = chunk.data.find('\0', language);
  const std::size_t text = translated == std::string_view::npos ? translated : chunk.data.find('\0', translated + 1);
  if (language > chunk.data.size() || text == std::string_view::npos) return {};
  const std::string_view body = chunk.data.substr(text + 1);
  if (chunk.data[keywordEnd + 1] == 0) return std::string(body);
  return inflated(body);
}

/// The bytes of a profile that ImageMagick writes as a text: its name, its length and its bytes in hexadecimal.
std::string rawProfile(std::string_view text) {
  std::size_t at = text.find_first_not_of('\n');
  at = text.find('\n', at);  // The name.
  if (at == std::string_view::npos) return {};
  at = text.find_first_not_of(" \n", at);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(text.data() + std::min(at, text.size()), text.data() + text.size(), length);
  if (error != std::errc() || length > text.size()) return {};
  std::string bytes;
  bytes.reserve(length);
  const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (at = end - text.data(); at < text.size() && bytes.size() < length; ++at) {
    if (!std::isxdigit(static_cast<unsigned char>(text[at]))) continue;
    if (at + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at + 1]))) return {};
    bytes += static_cast<char>(digit(text[at]) * 16 + digit(text[at + 1]));
    ++at;
  }
  return bytes.size() == length ? bytes : std::string();
}

std::string pngMetadataKind(const Section& chunk) {
  if (chunk.type == png_exif || chunk.data.starts_with("Raw profile type exif") ||
      chunk.data.starts_with("Raw profile type APP1")) {
    return "Exif data";
  }
  if (chunk.type == "iCCP") return "colour profile";
  if (chunk.data.starts_with("XML:com.adobe.xmp")) return "XMP data";
  if (chunk.data.starts_with("Raw profile type iptc")) return "IPTC data";
  return "texts";
}

}  // namespace

bool pngRunsPastItsEnd(std::string_view file) {
  constexpr std::size_t frame = 12;  // The length, the type and the checksum.
  for (std::size_t at = png_signature.size(); at < file.size();) {
    if (frame > file.size() - at) return true;
    const std::size_t length = qFromBigEndian<std::uint32_t>(&file[at]);
    if (length > file.size() - at - frame) return true;
    if (file.substr(at + 4, 4) == "IEND") return false;
    at += frame + length;
  }
  return false;
}

bool pngShorterThanItsPicture(std::string_view file) {
  constexpr std::uint64_t most_inflated = 1032;  // zlib's limit: a match of 258 bytes in two bits.
  const std::vector<Section> chunks = pngChunks(file);
  constexpr std::size_t header_size = 13;
  if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() < header_size) return false;
  const std::string_view header = chunks[0].data;
  const std::uint64_t width = qFromBigEndian<std::uint32_t>(&header[0]),
                      height = qFromBigEndian<std::uint32_t>(&header[4]);
  const auto depth = static_cast<std::uint8_t>(header[8]), colours = static_cast<std::uint8_t>(header[9]);
  // Samples a pixel, by colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
  constexpr int samples[] = {1, 0, 3, 1, 2, 0, 4};
  if (colours >= std::size(samples) || samples[colours] == 0 || depth == 0 || depth > 16) return false;  // Refused.
  std::uint64_t stored = 0;
  for (const Section& chunk : chunks) stored += chunk.type == "IDAT" ? chunk.data.size() : 0;
  // The filter byte of each row and the passes of an interlaced picture only add to it.
  const std::uint64_t bits = width * height * (samples[colours] * std::uint64_t{depth});
  return bits / 8 > most_inflated * stored;
}

std::string pngExifBlock(std::string_view file) {
  std::string fromText;
  for (const Section& chunk : pngChunks(file)) {
    if (chunk.type == png_exif) return std::string(chunk.data);
    if (fromText.empty() && isPngText(chunk) &&
        (chunk.data.starts_with("Raw profile type exif\0"sv) || chunk.data.starts_with("Raw profile type APP1\0"sv))) {
      fromText = rawProfile(pngText(chunk));
      if (fromText.starts_with(exif_signature)) fromText.erase(0, exif_signature.size());
    }
  }
  return fromText;
}

void insertPngExif(std::string& file, std::string_view block) { insertPngChunk(file, png_exif, block); }

std::optional<DensityPlace> physDensity(std::string_view file) {
  for (const auto& [type, data] : pngChunks(file)) {
    if (type != "pHYs" || data.size() != phys_length) continue;
    return DensityPlace{{StatedDensity::Header::phys, static_cast<std::uint8_t>(data[8]),
                         qFromBigEndian<std::uint32_t>(&data[0]), qFromBigEndian<std::uint32_t>(&data[4])},
                        static_cast<std::size_t>(type.data() - file.data()) - 4};
  }
  return std::nullopt;
}

void writePhysDensity(std::string& file, const DensityPlace& place, const StatedDensity& density) {
  const std::string data =
      bigEndian<std::uint32_t>(density.x) + bigEndian<std::uint32_t>(density.y) + static_cast<char>(density.unit);
  file.replace(place.at, 12 + phys_length, pngChunk("pHYs", data));
}

bool holdsPngColourKey(std::string_view file) {
  return file.starts_with(png_signature) && std::ranges::count(pngChunks(file), "tRNS", &Section::type) > 0;
}

bool describesPngColours(const TextSection& section) { return isPngColourType(section.type); }

void insertPngProfile(std::string& file, std::string_view profile, std::string_view name) {
  const QByteArray deflated = qCompress(reinterpret_cast<const uchar*>(profile.data()), std::ssize(profile))
                                  .mid(sizeof(quint32));  // Qt puts the length in front.
  const std::string header = std::string(name.empty() ? "ICC Profile"sv : name).append("\0\0"sv);
  insertPngChunk(file, "iCCP", header + deflated.toStdString());
}

std::string pngProfileName(std::string_view file) {
  if (!file.starts_with(png_signature)) return {};
  for (const auto& [type, data] : pngChunks(file)) {
    // A keyword of 1 to 79 characters.
    if (const std::size_t end = data.find('\0'); type == "iCCP" && end >= 1 && end < 80) {
      return std::string(data.substr(0, end));
    }
  }
  return {};
}

std::vector<TextSection> pngTextSections(std::string_view file) {
  std::vector<TextSection> found;
  for (const Section& chunk : pngChunks(file)) {
    if (isPlainPngText(chunk) || isPngColourType(chunk.type))
      found.push_back({std::string(chunk.type), std::string(chunk.data)});
  }
  return found;
}

void insertPngChunks(std::string& file, const std::vector<TextSection>& sections) {
  std::string chunks;
  for (const auto& [type, data] : sections) {
    if (!type.starts_with('\xff')) chunks += pngChunk(type, data);
  }
  file.insert(png_header_end, chunks);
}

std::vector<std::string> pngXmpPackets(std::string_view file) {
  std::vector<std::string> packets;
  for (const Section& chunk : pngChunks(file)) {
    if ((chunk.type == "iTXt" || chunk.type == "tEXt") && chunk.data.starts_with(png_xmp_keyword)) {
      packets.push_back(pngText(chunk));
    }
  }
  return packets;
}

std::vector<TextSection> pngXmpSections(std::string_view file) {
  std::vector<TextSection> sections;
  for (const auto& [type, data] : pngChunks(file)) {
    if ((type == "iTXt" || type == "tEXt") && data.starts_with(png_xmp_keyword)) {
      sections.push_back({std::string(type), std::string(data)});
    }
  }
  return sections;
}

std::vector<MetadataPiece> pngMetadataPieces(std::string_view file) {
  std::vector<MetadataPiece> pieces;
  const std::vector<Section> chunks = pngChunks(file);
  if (chunks.empty()) return pieces;
  const std::string header = std::string(png_signature) + pngChunk(chunks[0].type, chunks[0].data);
  for (const Section& chunk : chunks) {
    if (chunk.type != png_exif && chunk.type != "iCCP" && (!isPngText(chunk) || isPlainPngText(chunk))) continue;
    const std::string alone = pngChunk(chunk.type, chunk.data);
    std::optional<TextSection> asText;
    if (isPngText(chunk)) asText = TextSection{std::string(chunk.type), std::string(chunk.data)};
    pieces.push_back({pngMetadataKind(chunk), header + alone + pngChunk("IEND", ""), asText});
  }
  return pieces;
}

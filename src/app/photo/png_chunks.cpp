#include "app/photo/png_chunks.h"

#include <zlib.h>

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <boost/crc.hpp>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <ranges>
#include <span>

#include "app/photo/photoshop_resources.h"
#include "base/parallel.h"

using namespace std::string_view_literals;

namespace {

constexpr std::string_view png_xmp_keyword = "XML:com.adobe.xmp\0"sv;
constexpr std::string_view png_iptc_keyword = "Raw profile type iptc\0"sv;
constexpr std::string_view png_exif = "eXIf";
constexpr std::string_view png_density = "pHYs";
constexpr std::string_view png_end = "IEND";
constexpr std::size_t png_header_end = 33;  // The signature and the IHDR chunk.
constexpr std::size_t phys_length = 9;      // The densities, then the unit.
constexpr std::size_t chunk_frame = 12;     // The length, the type and the checksum.

/// What becomes of a kind of chunk of a PNG file in the new picture.
enum class Fate {
  encoded,    ///< The picture, which the encoder writes anew.
  written,    ///< Read, and written anew from what was read.
  carried,    ///< Byte for byte, on the same side of the picture's data as it stood.
  profile,    ///< Carried where it holds an RGB profile: a grey or CMYK one would be wrong for the new pixels.
  photoshop,  ///< Photoshop's resources: carried, but for its thumbnails and paths.
  dropped,    ///< It tells of the old pixels or their encoding, and would be wrong for the new ones.
};

struct ChunkKind {
  std::string_view type;     ///< Empty for a text of any of the three types.
  std::string_view keyword;  ///< How the data of a text begins: its keyword and the zero after it.
  Fate fate;
  /// Behind the picture's data, where readers do not look for it; as in front where none is given.
  std::optional<Fate> behindPicture = std::nullopt;
  /// Whether the PNG rules allow one of it. It is written anew from one, so a file that holds more is refused.
  bool once = false;
};

/// A chunk of a kind that is not listed is carried where its type marks it as one that an editor may copy without
/// knowing it, ancillary and safe to copy (the first and the fourth letter small), and else dropped, as the PNG
/// rules ask of an editor that changes the picture. That carries texts of every other keyword, raw profiles of other
/// kinds among them.
constexpr ChunkKind chunk_kinds[] = {
    {"IHDR", "", Fate::encoded},
    {"PLTE", "", Fate::encoded},
    {"IDAT", "", Fate::encoded},
    {"IEND", "", Fate::encoded},
    {"tRNS", "", Fate::dropped},  // the transparent colour or palette entries, and no alpha is written
    {"bKGD", "", Fate::dropped},  // a background in the old samples' values
    {"sBIT", "", Fate::dropped},  // the significant bits of the old samples
    {"sPLT", "", Fate::dropped},  // palettes suggested for the old colours
    {"hIST", "", Fate::dropped},  // how often each entry of the old palette is used
    {"tIME", "", Fate::dropped},  // when the old picture was last changed
    {"pCAL", "", Fate::dropped},  // what the old samples' values measure
    // The light levels of the old pixels and of the display that they were made on, under the names of the drafts,
    // by which they could be copied unknown.
    {"cLLi", "", Fate::dropped},
    {"mDCv", "", Fate::dropped},
    {"gAMA", "", Fate::carried},  // the colours, which hold for any pixel layout
    {"cHRM", "", Fate::carried},
    {"sRGB", "", Fate::carried},
    {"cICP", "", Fate::carried},
    {"pHYs", "", Fate::carried},  // in place of the encoder's, also where it is malformed, as readers read it
    {"sCAL", "", Fate::carried},  // the size of what a pixel shows, which the same rows and columns keep
    {"sTER", "", Fate::carried},  // two pictures side by side, which the same rows and columns keep
    // As the colour profile, with its name. Behind the picture's data libpng and ImageMagick ignore it as out of
    // place, so it is no profile of the picture, and goes back where it stood.
    {"iCCP", "", Fate::written, Fate::carried, true},
    {png_exif, "", Fate::written, std::nullopt, true},
    {"", png_xmp_keyword, Fate::written},
    // ImageMagick's texts, in which it writes profiles in hexadecimal.
    {"", "Raw profile type exif\0"sv, Fate::written},
    {"", "Raw profile type APP1\0"sv, Fate::written},
    {"", png_iptc_keyword, Fate::carried},  // as it was: written anew, its times would gain a zone
    {"", "Raw profile type xmp\0"sv, Fate::written},
    {"", "Raw profile type icc\0"sv, Fate::profile},
    {"", "Raw profile type icm\0"sv, Fate::profile},
    {"", "Raw profile type 8bim\0"sv, Fate::photoshop},
};

bool isPngText(std::string_view type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

/// A chunk of the file, and whether it stands behind the picture's data.
struct Chunk : Section {
  bool behindPicture = false;
};

/// The listed kind of the chunk; none for one that is not listed.
const ChunkKind* kindOf(const Section& chunk) {
  const auto kind = std::ranges::find_if(chunk_kinds, [&](const ChunkKind& kind) {
    return kind.type.empty() ? isPngText(chunk.type) && chunk.data.starts_with(kind.keyword) : kind.type == chunk.type;
  });
  return kind == std::end(chunk_kinds) ? nullptr : &*kind;
}

Fate fateOf(const Chunk& chunk) {
  if (const ChunkKind* kind = kindOf(chunk)) {
    return chunk.behindPicture ? kind->behindPicture.value_or(kind->fate) : kind->fate;
  }
  constexpr char small = 0x20;  // The bit that makes a letter small.
  const bool copiable = chunk.type.size() == 4 && (chunk.type[0] & small) && (chunk.type[3] & small);
  return copiable ? Fate::carried : Fate::dropped;
}

std::vector<Chunk> pngChunks(std::string_view file) {
  std::vector<Chunk> chunks;
  bool behindPicture = false;
  for (std::size_t at = png_signature.size(); at + chunk_frame <= file.size();
       at += chunk_frame + chunks.back().data.size()) {
    const std::string_view type = file.substr(at + 4, 4);
    behindPicture = behindPicture || type == "IDAT";
    chunks.push_back(
        {{type, file.substr(at + 8, qFromBigEndian<std::uint32_t>(&file[at]))}, behindPicture && type != "IDAT"});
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

/// The gamma, the primaries or the rendering intent of sRGB, which hold for any pixel layout.
bool isPngColourType(std::string_view type) { return type == "gAMA" || type == "cHRM" || type == "sRGB"; }

TextSection sectionOf(const Chunk& chunk) {
  return {std::string(chunk.type), std::string(chunk.data), chunk.behindPicture};
}

/// Empty if it cannot be inflated, or if it would take more than Exiv2 inflates of a chunk: a few bytes can stand for
/// gigabytes.
std::string inflated(std::string_view deflated) {
  constexpr std::size_t most = 16 << 20;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(deflated.size(), std::numeric_limits<uInt>::max()));
  std::string bytes;
  int result = Z_OK;
  while (result == Z_OK && bytes.size() <= most) {
    std::array<char, 1 << 16> part;
    stream.next_out = reinterpret_cast<Bytef*>(part.data());
    stream.avail_out = part.size();
    result = inflate(&stream, Z_NO_FLUSH);
    bytes.append(part.data(), part.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END && bytes.size() <= most ? bytes : std::string();
}

std::string deflated(std::string_view bytes) {
  return qCompress(reinterpret_cast<const uchar*>(bytes.data()), std::ssize(bytes))
      .mid(sizeof(quint32))  // Qt puts the length in front.
      .toStdString();
}

/// The text of an iTXt, zTXt or tEXt chunk, after its keyword; empty if it cannot be inflated.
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

/// A profile as ImageMagick writes it: the name and the length on lines of their own, then 36 bytes a line.
std::string rawProfileText(std::string_view name, std::string_view bytes) {
  constexpr std::size_t bytes_a_line = 36;
  constexpr std::string_view hex = "0123456789abcdef";
  std::string length = std::to_string(bytes.size());
  std::string text =
      std::string("\n").append(name).append("\n").append(8 - std::min<std::size_t>(8, length.size()), ' ');
  text.append(length).append("\n");
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    text += hex[byte >> 4];
    text += hex[byte & 15];
    if ((at + 1) % bytes_a_line == 0 || at + 1 == bytes.size()) text += '\n';
  }
  return text;
}

/// Whether a colour profile is of RGB colours, by its header's colour space.
bool isRgbProfile(std::string_view profile) {
  constexpr std::size_t color_space_offset = 16;
  return profile.size() > color_space_offset && profile.substr(color_space_offset).starts_with("RGB ");
}

/// The name of the profile of an iCCP chunk, its keyword of 1 to 79 characters; empty where it has none.
std::string_view iccpName(std::string_view data) {
  constexpr std::size_t longest_keyword = 79;
  const std::size_t keywordEnd = data.find('\0');
  return keywordEnd == 0 || keywordEnd > longest_keyword ? std::string_view() : data.substr(0, keywordEnd);
}

/// The profile of an iCCP chunk; empty where it cannot be read. A name, and the only compression method that PNG
/// knows.
std::string iccpProfile(std::string_view data) {
  const std::size_t keywordEnd = iccpName(data).size();
  if (keywordEnd == 0 || keywordEnd + 2 > data.size() || data[keywordEnd + 1] != 0) return {};
  return inflated(data.substr(keywordEnd + 2));
}

/// What goes into the new picture of a chunk that `fateOf` carries with a condition; none for nothing.
std::optional<TextSection> carriedSection(const Chunk& chunk, Fate fate) {
  if (fate == Fate::carried) return sectionOf(chunk);
  if (fate != Fate::profile && fate != Fate::photoshop) return std::nullopt;
  const std::string bytes = rawProfile(pngText(chunk));
  if (fate == Fate::profile) return isRgbProfile(bytes) ? std::optional(sectionOf(chunk)) : std::nullopt;
  const std::string kept = keptPhotoshopResources(bytes);
  if (kept == bytes) return sectionOf(chunk);
  if (kept.empty()) return std::nullopt;
  // Written anew without what it leaves out, as ImageMagick writes it.
  const std::string_view keyword = chunk.data.substr(0, chunk.data.find('\0') + 1);
  const std::string text = rawProfileText("8bim", kept);
  if (chunk.type == "tEXt") return TextSection{"tEXt", std::string(keyword) + text, chunk.behindPicture};
  return TextSection{"zTXt", std::string(keyword).append(1, '\0') + deflated(text), chunk.behindPicture};
}

/// The chunks that hold an XMP packet, as readers find it: in an iTXt or tEXt chunk under its keyword.
std::vector<Chunk> xmpChunks(std::string_view file) {
  std::vector<Chunk> xmp;
  for (const Chunk& chunk : pngChunks(file)) {
    if ((chunk.type == "iTXt" || chunk.type == "tEXt") && chunk.data.starts_with(png_xmp_keyword)) xmp.push_back(chunk);
  }
  return xmp;
}

std::string pngMetadataKind(const Section& chunk) {
  if (chunk.type == png_exif || chunk.data.starts_with("Raw profile type exif") ||
      chunk.data.starts_with("Raw profile type APP1")) {
    return "Exif data";
  }
  if (chunk.type == "iCCP") return "colour profile";
  if (chunk.data.starts_with("XML:com.adobe.xmp")) return "XMP data";
  return "texts";
}

/// Whether the checksum that follows a chunk is that of its type and data. libpng leaves out an ancillary chunk whose
/// checksum does not match, and what it holds is damaged.
bool checksumMatches(std::string_view file, const Section& chunk) {
  const auto end = static_cast<std::size_t>(chunk.data.data() - file.data()) + chunk.data.size();
  if (file.size() - end < 4) return false;
  boost::crc_32_type crc;
  crc.process_bytes(chunk.type.data(), chunk.type.size() + chunk.data.size());  // The one after the other.
  return crc.checksum() == qFromBigEndian<std::uint32_t>(&file[end]);
}

/// What a chunk that goes into the new picture holds, in words for the user.
std::string chunkWords(const Section& chunk, Fate fate) {
  if (fate == Fate::profile) return "colour profile";
  if (fate == Fate::photoshop) return "Photoshop resources";
  if (!isPngText(chunk.type) && fate != Fate::written) return std::string(chunk.type) + " chunk";
  if (chunk.data.starts_with(png_iptc_keyword)) return "IPTC data";
  if (chunk.data.starts_with("Raw profile type xmp\0"sv)) return "XMP data";
  const std::string kind = pngMetadataKind(chunk);
  return kind == "texts" ? "text" : kind;
}

/// What the header of a PNG file states of the picture.
struct PngHeader {
  std::uint32_t width, height;
  std::uint8_t depth, colours;
  bool interlaced;
};

std::optional<PngHeader> pngHeader(const std::vector<Chunk>& chunks) {
  constexpr std::size_t header_size = 13;
  if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() < header_size) return std::nullopt;
  const std::string_view data = chunks[0].data;
  return PngHeader{qFromBigEndian<std::uint32_t>(&data[0]), qFromBigEndian<std::uint32_t>(&data[4]),
                   static_cast<std::uint8_t>(data[8]), static_cast<std::uint8_t>(data[9]), data[12] != 0};
}

/// The inflated bytes of the picture's data, taken a row at a time, without holding the picture.
class InflatedData {
 public:
  explicit InflatedData(std::vector<std::string_view> parts) : parts_(std::move(parts)) {
    ok_ = inflateInit(&stream_) == Z_OK;
  }
  ~InflatedData() { inflateEnd(&stream_); }
  InflatedData(const InflatedData&) = delete;
  InflatedData& operator=(const InflatedData&) = delete;

  /// False where the data ends or is damaged before `size` bytes.
  bool read(unsigned char* into, std::size_t size) {
    stream_.next_out = into;
    stream_.avail_out = static_cast<uInt>(size);
    while (ok_ && stream_.avail_out > 0) {
      if (stream_.avail_in == 0) {
        if (next_ == parts_.size()) return false;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parts_[next_].data()));
        stream_.avail_in = static_cast<uInt>(parts_[next_++].size());
        continue;
      }
      const int result = inflate(&stream_, Z_NO_FLUSH);
      ok_ = result == Z_OK || (result == Z_STREAM_END && stream_.avail_out == 0);
    }
    return ok_;
  }

 private:
  std::vector<std::string_view> parts_;
  std::size_t next_ = 0;
  z_stream stream_{};
  bool ok_;
};

/// Of the left, upper and upper left neighbours, the one nearest to a + b - c, the first on a tie.
int paethPredictor(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/// Whether an index of one sample a pixel, of at most 8 bits, names an entry past `entries`. Data that ends early or
/// that a decoder cannot unfilter is left to it.
bool indexesPastEntries(const PngHeader& header, std::vector<std::string_view> data, std::size_t entries) {
  struct Pass {
    std::uint32_t x, y, dx, dy;  // The first column and row, and the steps between them.
  };
  constexpr Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  constexpr Pass whole[] = {{0, 0, 1, 1}};
  InflatedData inflated(std::move(data));
  const unsigned depth = header.depth, mask = (1u << depth) - 1;
  for (const Pass& pass : header.interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(whole)) {
    const std::uint64_t columns = (std::uint64_t{header.width} + pass.dx - 1 - pass.x) / pass.dx;
    const std::uint64_t rows = (std::uint64_t{header.height} + pass.dy - 1 - pass.y) / pass.dy;
    if (header.width <= pass.x || header.height <= pass.y) continue;
    const std::size_t bytes = (columns * depth + 7) / 8;
    std::vector<unsigned char> row(bytes + 1), above(bytes + 1);  // Each behind its filter byte.
    for (std::uint64_t y = 0; y < rows; ++y) {
      if (!inflated.read(row.data(), row.size())) return false;
      // A filter takes the byte of the same pixels to the left, for a depth of 8 bits or less the one before.
      for (std::size_t i = 1; i <= bytes; ++i) {
        const int a = i > 1 ? row[i - 1] : 0, b = above[i], c = i > 1 ? above[i - 1] : 0;
        switch (row[0]) {  // None, the left, the upper, their average, Paeth's.
          case 0: break;
          case 1: row[i] += a; break;
          case 2: row[i] += b; break;
          case 3: row[i] += (a + b) / 2; break;
          case 4: row[i] += paethPredictor(a, b, c); break;
          default: return false;
        }
      }
      for (std::uint64_t x = 0; x < columns; ++x) {
        const std::uint64_t bit = x * depth;
        if (((row[1 + bit / 8] >> (8 - depth - bit % 8)) & mask) >= entries) return true;
      }
      std::swap(row, above);
    }
  }
  return false;
}

/// What a part of a picture's data inflates to.
struct InflatedPart {
  bool whole = false;    ///< Whether it inflates to the end that the part asks for.
  bool filtered = true;  ///< Whether each row that begins in it, counted from its start, names a filter that PNG has.
  std::uint64_t bytes = 0;
  uLong adler = 1;  ///< Of the inflated bytes, which a stream's checksum is made of.
};

/// What a part of a Deflate stream is.
enum class StreamPart {
  whole,   ///< The whole stream, with zlib's header and checksum.
  inside,  ///< A part without them that ends where a block ends, on a whole byte, so that the next part goes on there.
  last,    ///< The last of such parts, which ends the stream.
};

/// Inflates the data, one piece after the other, into rows of `rowBytes` each behind its filter byte, to at most `most`
/// bytes. A part but the whole stream is inflated apart from what comes before it, which it cannot then refer to.
InflatedPart inflatedPart(std::span<const std::string_view> data, StreamPart part, std::size_t rowBytes,
                          std::uint64_t most) {
  InflatedPart inflated;
  z_stream z{};
  if ((part == StreamPart::whole ? inflateInit(&z) : inflateInit2(&z, -MAX_WBITS)) != Z_OK) return inflated;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&z, &inflateEnd);
  std::vector<unsigned char> out(1 << 16);
  std::size_t next = 0;
  int result = Z_OK;
  bool more = true;  // Data to inflate, or inflated bytes that did not fit.
  // A part inside is inflated one block at a time, so that the state at its end tells where it stopped.
  const bool inside = part == StreamPart::inside;
  while (result == Z_OK && (more || !inside) && inflated.bytes <= most) {
    if (z.avail_in == 0 && next < data.size()) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data[next].data()));
      z.avail_in = static_cast<uInt>(data[next++].size());
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    result = inflate(&z, inside ? Z_BLOCK : Z_NO_FLUSH);
    const std::size_t made = out.size() - z.avail_out;
    inflated.adler = adler32(inflated.adler, out.data(), static_cast<uInt>(made));
    constexpr unsigned char paeth = 4;  // The last of the filters.
    for (std::size_t at = (rowBytes - inflated.bytes % rowBytes) % rowBytes; at < made; at += rowBytes) {
      inflated.filtered = inflated.filtered && out[at] <= paeth;
    }
    inflated.bytes += made;
    more = z.avail_in > 0 || next < data.size() || z.avail_out == 0;
  }
  const bool allTaken = z.avail_in == 0 && next == data.size();
  // zlib's state after the last call: the bits left over in the last byte, 64 in the stream's last block, 128 in front
  // of a block's header. A call without data would change it.
  const bool betweenBlocks = (z.data_type & 128) && !(z.data_type & 64) && (z.data_type & 7) == 0;
  inflated.whole = inflated.bytes <= most && allTaken &&
                   (inside ? result == Z_OK && !more && betweenBlocks : result == Z_STREAM_END);
  return inflated;
}

/// Whether the data begin with zlib's header for Deflate with a window of 32 KB, as parts are inflated with, and no
/// preset dictionary.
bool beginsWithZlibHeader(std::string_view data) {
  if (data.size() < 2) return false;
  const auto method = static_cast<unsigned char>(data[0]), flags = static_cast<unsigned char>(data[1]);
  constexpr unsigned char deflate_32k = 0x78, dictionary = 0x20;
  return method == deflate_32k && (method * 256 + flags) % 31 == 0 && !(flags & dictionary);
}

}  // namespace

bool pngRunsPastItsEnd(std::string_view file) {
  for (std::size_t at = png_signature.size(); at < file.size();) {
    if (chunk_frame > file.size() - at) return true;
    const std::size_t length = qFromBigEndian<std::uint32_t>(&file[at]);
    if (length > file.size() - at - chunk_frame) return true;
    if (file.substr(at + 4, 4) == png_end) return false;
    at += chunk_frame + length;
  }
  return false;
}

bool pngShorterThanItsPicture(std::string_view file) {
  constexpr std::uint64_t most_inflated = 1032;  // zlib's limit: a match of 258 bytes in two bits.
  const std::vector<Chunk> chunks = pngChunks(file);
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

std::string pngDamage(std::string_view file) {
  if (!file.starts_with(png_signature)) return {};
  // libpng stops on these where their checksum does not match; other chunks it leaves out.
  constexpr std::pair<std::string_view, std::string_view> critical[] = {
      {"IHDR", "header"}, {"PLTE", "palette"}, {"IDAT", "picture data"}};
  for (const Chunk& chunk : pngChunks(file)) {
    const auto kind = std::ranges::find(critical, chunk.type, &std::pair<std::string_view, std::string_view>::first);
    if (kind != std::end(critical) && !checksumMatches(file, chunk)) {
      return "the checksum of its " + std::string(kind->second) + " does not match";
    }
    if (chunk.type == png_end) break;
  }
  return {};
}

std::string pngUncoded(std::string_view file) {
  if (!file.starts_with(png_signature)) return {};
  const std::vector<Chunk> chunks = pngChunks(file);
  const auto palette = std::ranges::find(chunks, "PLTE"sv, &Chunk::type);
  const std::optional<PngHeader> header = pngHeader(chunks);
  constexpr std::uint8_t palette_colours = 3;
  if (!header || header->colours != palette_colours || palette == chunks.end() || header->depth > 8) return {};
  const std::size_t entries = palette->data.size() / 3;
  if (entries >= std::size_t{1} << header->depth) return {};  // Every index that the depth holds.
  std::vector<std::string_view> data;
  for (const Chunk& chunk : chunks) {
    if (chunk.type == "IDAT") data.push_back(chunk.data);
  }
  return indexesPastEntries(*header, data, entries) ? "its pixels name palette entries that the file does not hold"
                                                    : "";
}

bool pngHoldsRgbPicture(std::string_view file, std::uint32_t width, std::uint32_t height) {
  if (!file.starts_with(png_signature) || pngRunsPastItsEnd(file)) return false;
  std::vector<Chunk> chunks = pngChunks(file);
  const std::optional<PngHeader> header = pngHeader(chunks);
  constexpr std::uint8_t rgb_colours = 2;
  constexpr std::string_view methods("\0\0\0", 3);  // Deflate, PNG's filters, not interlaced.
  if (!header || chunks[0].data.size() != 13 || header->width != width || header->height != height ||
      header->depth != 8 || header->colours != rgb_colours || chunks[0].data.substr(10) != methods) {
    return false;
  }
  const auto end = std::ranges::find(chunks, png_end, &Chunk::type);
  if (end == chunks.end()) return false;
  chunks.erase(std::next(end), chunks.end());
  const auto first = std::ranges::find(chunks, "IDAT"sv, &Chunk::type);
  const auto afterData = std::find_if(first, chunks.end(), [](const Chunk& chunk) { return chunk.type != "IDAT"; });
  // libpng stops on picture data that does not follow on from the rest.
  if (first == afterData ||
      std::find_if(afterData, chunks.end(), [](const Chunk& chunk) { return chunk.type == "IDAT"; }) != chunks.end()) {
    return false;
  }
  std::vector<std::string_view> data;
  for (auto chunk = first; chunk != afterData; ++chunk) data.push_back(chunk->data);

  // The editor's encoder deflates bands of whole rows apart, each into an IDAT chunk of its own, on all cores, so they
  // are inflated apart too, with their checksums. Where the chunks are not such bands, the stream is inflated whole.
  const std::size_t rowBytes = 1 + 3 * std::size_t{width};
  const std::uint64_t size = std::uint64_t{rowBytes} * height;
  constexpr std::size_t adler_size = 4;
  const bool inBands = data.size() > 1 && beginsWithZlibHeader(data.front()) && data.back().size() > adler_size;
  const auto matches = [&](const Chunk& chunk) { return checksumMatches(file, chunk); };
  if (!std::all_of(chunks.begin(), first, matches) || !std::all_of(afterData, chunks.end(), matches)) return false;
  std::vector<InflatedPart> parts(data.size());
  std::vector<char> checked(data.size());
  velantor::for_row_bands(std::size_t{1} << 17, data.size(), [&](std::size_t from, std::size_t to) {
    for (std::size_t part = from; part < to; ++part) {
      checked[part] = matches(first[static_cast<std::ptrdiff_t>(part)]);
      if (!inBands) continue;
      std::string_view piece = data[part];
      if (part == 0) piece.remove_prefix(2);  // zlib's header.
      const bool last = part + 1 == data.size();
      if (last) piece.remove_suffix(adler_size);
      parts[part] = inflatedPart(std::span(&piece, 1), last ? StreamPart::last : StreamPart::inside, rowBytes, size);
    }
  });
  if (std::ranges::count(checked, 0) > 0) return false;
  if (inBands) {
    std::uint64_t bytes = 0;
    uLong adler = 1;
    bool whole = true;
    for (std::size_t part = 0; part < parts.size(); ++part) {
      const InflatedPart& inflated = parts[part];
      whole =
          whole && inflated.whole && inflated.filtered && (part + 1 == parts.size() || inflated.bytes % rowBytes == 0);
      adler = adler32_combine(adler, inflated.adler, static_cast<z_off_t>(inflated.bytes));
      bytes += inflated.bytes;
    }
    if (whole && bytes == size && adler == qFromBigEndian<std::uint32_t>(data.back().data() + data.back().size() - 4)) {
      return true;
    }
  }
  const InflatedPart stream = inflatedPart(data, StreamPart::whole, rowBytes, size);
  return stream.whole && stream.filtered && stream.bytes == size;
}

std::string pngExifBlock(std::string_view file) {
  std::string fromText;
  for (const Section& chunk : pngChunks(file)) {
    if (chunk.type == png_exif) return std::string(chunk.data);
    if (fromText.empty() && isPngText(chunk.type) &&
        (chunk.data.starts_with("Raw profile type exif\0"sv) || chunk.data.starts_with("Raw profile type APP1\0"sv))) {
      fromText = rawProfile(pngText(chunk));
      if (fromText.starts_with(exif_signature)) fromText.erase(0, exif_signature.size());
    }
  }
  return fromText;
}

void insertPngExif(std::string& file, std::string_view block) { insertPngChunk(file, png_exif, block); }

std::optional<DensityPlace> physDensity(std::string_view file) {
  for (const Section& chunk : pngChunks(file)) {
    if (chunk.type != png_density || chunk.data.size() != phys_length) continue;
    const std::string_view data = chunk.data;
    return DensityPlace{{StatedDensity::Header::phys, static_cast<std::uint8_t>(data[8]),
                         qFromBigEndian<std::uint32_t>(&data[0]), qFromBigEndian<std::uint32_t>(&data[4])},
                        static_cast<std::size_t>(chunk.type.data() - file.data()) - 4};
  }
  return std::nullopt;
}

void writePhysDensity(std::string& file, const DensityPlace& place, const StatedDensity& density) {
  const std::string data =
      bigEndian<std::uint32_t>(density.x) + bigEndian<std::uint32_t>(density.y) + static_cast<char>(density.unit);
  file.replace(place.at, chunk_frame + phys_length, pngChunk(png_density, data));
}

bool holdsPngAnimation(std::string_view file) {
  if (!file.starts_with(png_signature)) return false;
  const std::vector<Chunk> chunks = pngChunks(file);
  const auto holds = [&](std::string_view type) {
    return std::ranges::any_of(chunks, [&](const Chunk& chunk) { return chunk.type == type; });
  };
  return holds("acTL") && holds("fdAT");
}

bool holdsPngColourKey(std::string_view file) {
  return file.starts_with(png_signature) &&
         std::ranges::any_of(pngChunks(file), [](const Chunk& chunk) { return chunk.type == "tRNS"; });
}

bool describesPngColours(const TextSection& section) { return isPngColourType(section.type); }

bool toldOtherwiseByOtherFormats(const TextSection& section) {
  return describesPngColours(section) || section.type == png_density ||
         (isPngText(section.type) && section.data.starts_with(png_iptc_keyword));
}

void insertPngProfile(std::string& file, std::string_view profile, std::string_view name) {
  const std::string header = std::string(name.empty() ? "ICC Profile"sv : name).append("\0\0"sv);
  insertPngChunk(file, "iCCP", header + deflated(profile));
}

std::string pngProfileName(std::string_view file) {
  if (!file.starts_with(png_signature)) return {};
  for (const Chunk& chunk : pngChunks(file)) {
    if (chunk.type != "iCCP" || fateOf(chunk) != Fate::written) continue;
    if (const std::string_view name = iccpName(chunk.data); !name.empty()) return std::string(name);
  }
  return {};
}

bool holdsPngProfile(std::string_view file) {
  return file.starts_with(png_signature) && std::ranges::any_of(pngChunks(file), [](const Chunk& chunk) {
           return chunk.type == "iCCP" && fateOf(chunk) == Fate::written;
         });
}

std::vector<std::string> pngChunksHeldTwice(std::string_view file) {
  std::vector<std::string> reasons;
  if (!file.starts_with(png_signature)) return reasons;
  const std::vector<Chunk> chunks = pngChunks(file);
  for (const ChunkKind& kind : chunk_kinds) {
    if (!kind.once) continue;
    const auto count = std::ranges::count_if(chunks, [&](const Chunk& chunk) { return kindOf(chunk) == &kind; });
    if (count < 2) continue;
    reasons.push_back("The file holds " + std::to_string(count) + " " + std::string(kind.type) +
                      " chunks, where a PNG file may hold one, and Velantor would keep the " +
                      chunkWords({kind.type, ""}, kind.fate) + " of only one of them.");
  }
  return reasons;
}

std::vector<std::string> unreadablePngChunks(std::string_view file) {
  std::vector<std::string> unreadable;
  if (!file.starts_with(png_signature)) return unreadable;
  for (const Chunk& chunk : pngChunks(file)) {
    const Fate fate = fateOf(chunk);
    if (fate != Fate::encoded && fate != Fate::dropped && !checksumMatches(file, chunk)) {
      unreadable.push_back(chunkWords(chunk, fate));
    }
    const bool damaged = (chunk.type == "iCCP" && fate == Fate::written && iccpProfile(chunk.data).empty()) ||
                         (fate == Fate::profile && rawProfile(pngText(chunk)).empty());
    if (damaged) unreadable.emplace_back("colour profile");
    if (fate != Fate::photoshop) continue;
    const std::string resources = rawProfile(pngText(chunk));
    if (resources.empty() || !arePhotoshopResourcesWhole(resources)) unreadable.emplace_back("Photoshop resources");
  }
  return unreadable;
}

std::vector<TextSection> pngTextSections(std::string_view file) {
  std::vector<TextSection> found;
  for (const Chunk& chunk : pngChunks(file)) {
    if (auto section = carriedSection(chunk, fateOf(chunk))) found.push_back(std::move(*section));
  }
  return found;
}

void insertPngChunks(std::string& file, const std::vector<TextSection>& sections) {
  std::string chunks, behindPicture;
  for (const TextSection& section : sections) {
    if (section.type.starts_with('\xff')) continue;
    (section.behindPicture ? behindPicture : chunks) += pngChunk(section.type, section.data);
  }
  const std::vector<Chunk> all = pngChunks(file);
  const auto end = std::ranges::find_if(all, [](const Chunk& chunk) { return chunk.type == png_end; });
  if (end != all.end()) file.insert(static_cast<std::size_t>(end->type.data() - file.data()) - 4, behindPicture);
  file.insert(png_header_end, chunks);
}

void dropEncodersPngChunks(std::string& file) {
  const std::vector<Chunk> chunks = pngChunks(file);
  for (const Chunk& chunk : std::vector(chunks.rbegin(), chunks.rend())) {
    if (chunk.type == png_density) {
      file.erase(static_cast<std::size_t>(chunk.type.data() - file.data()) - 4, chunk_frame + chunk.data.size());
    }
  }
}

std::vector<std::string> pngXmpPackets(std::string_view file) {
  std::vector<std::string> packets;
  for (const Chunk& chunk : xmpChunks(file)) packets.push_back(pngText(chunk));
  return packets;
}

std::vector<TextSection> pngXmpSections(std::string_view file) {
  std::vector<TextSection> sections;
  for (const Chunk& chunk : xmpChunks(file)) sections.push_back(sectionOf(chunk));
  return sections;
}

std::vector<MetadataPiece> pngMetadataPieces(std::string_view file) {
  std::vector<MetadataPiece> pieces;
  const std::vector<Chunk> chunks = pngChunks(file);
  if (chunks.empty()) return pieces;
  const std::string header = std::string(png_signature) + pngChunk(chunks[0].type, chunks[0].data);
  for (const Chunk& chunk : chunks) {
    if (fateOf(chunk) != Fate::written) continue;
    const std::string alone = pngChunk(chunk.type, chunk.data);
    std::optional<TextSection> asText;
    if (isPngText(chunk.type)) asText = sectionOf(chunk);
    pieces.push_back({pngMetadataKind(chunk), header + alone + pngChunk(png_end, ""), asText});
  }
  return pieces;
}

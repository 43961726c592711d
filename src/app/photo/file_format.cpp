#include "app/photo/file_format.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/photo/jpeg_segments.h"
#include "app/photo/png_chunks.h"

bool isTiffFile(std::string_view file) { return file.starts_with("II") || file.starts_with("MM"); }

std::string formatName(std::string_view file) {
  QByteArray bytes = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer).toUpper();
  return format.isEmpty() ? "new" : format.toStdString();
}

namespace {

/// Whether a BMP file is shorter than it states, or than the rows of its pixels are where they are stored as they are.
/// Run-length coded pixels take a byte at least for 255 x 255 / 4 of them, the most that a jump covers. Qt's decoder
/// makes up the rest of a short picture.
bool bmpShorterThanItsPixels(std::string_view file) {
  constexpr std::size_t core_header = 12, info_header = 40, pixels_at = 10, header_at = 14;
  constexpr std::uint64_t rle_pixels_per_byte = 255 * 255 / 4 + 1;
  if (file.size() < header_at + 4) return true;
  if (file.size() < qFromLittleEndian<std::uint32_t>(&file[2])) return true;
  const std::size_t header = qFromLittleEndian<std::uint32_t>(&file[header_at]);
  const bool core = header == core_header;
  if ((!core && header < info_header) || file.size() < header_at + header) return false;  // The decoder refuses it.
  const auto at = [&](std::size_t offset) { return &file[header_at + 4 + offset]; };
  const std::int64_t width = core ? qFromLittleEndian<std::uint16_t>(at(0)) : qFromLittleEndian<std::int32_t>(at(0));
  const std::int64_t height = core ? qFromLittleEndian<std::uint16_t>(at(2)) : qFromLittleEndian<std::int32_t>(at(4));
  const std::uint64_t bits = qFromLittleEndian<std::uint16_t>(core ? at(6) : at(10));
  const std::uint32_t compression = core ? 0 : qFromLittleEndian<std::uint32_t>(at(12));
  const std::uint64_t start = qFromLittleEndian<std::uint32_t>(&file[pixels_at]);
  const std::uint64_t stored = file.size() > start ? file.size() - start : 0;
  const std::uint64_t columns = static_cast<std::uint64_t>(std::abs(width)), rows = std::abs(height);
  enum : std::uint32_t { rgb = 0, rle8 = 1, rle4 = 2, bit_fields = 3, alpha_bit_fields = 6 };
  if (compression == rle8 || compression == rle4) return columns * rows > rle_pixels_per_byte * stored;
  if (compression != rgb && compression != bit_fields && compression != alpha_bit_fields) return false;
  const std::uint64_t rowBytes = (columns * bits + 31) / 32 * 4;  // Each row padded to four bytes.
  return rowBytes * rows > stored;
}

/// Whether an XBM file holds fewer values than its rows take: a byte for each eight pixels of a row, each written as a
/// number such as "0x5a". Qt's decoder makes up the rest.
bool xbmShorterThanItsPixels(std::string_view file) {
  const std::size_t values = file.find('{');
  const std::string_view header = file.substr(0, values);
  const auto stated = [&](std::string_view name) -> std::optional<std::uint64_t> {
    const std::size_t at = header.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    const char* const start = header.data() + at + name.size();
    char* end = nullptr;
    const unsigned long long value = std::strtoull(start, &end, 10);
    return end == start ? std::nullopt : std::optional<std::uint64_t>(value);
  };
  const auto width = stated("_width "), height = stated("_height ");
  if (!width || !height || values == std::string_view::npos) return false;  // The decoder refuses it.
  std::uint64_t count = 0;
  for (std::size_t at = file.find("0x", values); at != std::string_view::npos; at = file.find("0x", at + 2)) ++count;
  for (std::size_t at = file.find("0X", values); at != std::string_view::npos; at = file.find("0X", at + 2)) ++count;
  return count < (*width + 7) / 8 * *height;
}

/// The strings of an XPM file, each in quotes, as its decoder reads them: from one quote to the next, wherever they
/// stand, also in what C would take for a comment. One that the file ends in does not count; the decoder fails on it.
std::vector<std::string_view> xpmStrings(std::string_view file) {
  std::vector<std::string_view> strings;
  for (std::size_t at = file.find('"'); at != std::string_view::npos; at = file.find('"', at + 1)) {
    const std::size_t end = file.find('"', at + 1);
    if (end == std::string_view::npos) break;
    strings.push_back(file.substr(at + 1, end - at - 1));
    at = end;
  }
  return strings;
}

/// Whether an XPM file holds fewer rows than it states, or a row of fewer pixels. Its first string states the width,
/// the height, the number of colours and the characters of a pixel; a string for each colour follows, then one for
/// each row. Qt's decoder makes up the pixels that a row lacks.
bool xpmShorterThanItsPixels(std::string_view file) {
  constexpr long longest_side = 32767, most_colours = 64 * 64 * 64 * 64, most_characters = 15;  // The decoder's.
  const std::vector<std::string_view> strings = xpmStrings(file);
  if (strings.empty()) return false;  // The decoder refuses it.
  const std::string values(strings[0]);
  const char* start = values.c_str();
  long stated[4] = {};  // The width, the height, the colours and the characters of a pixel.
  for (long& value : stated) {
    char* end = nullptr;
    value = std::strtol(start, &end, 10);
    if (end == start) return false;
    start = end;
  }
  const auto [width, height, colours, characters] = stated;
  if (width <= 0 || width > longest_side || height <= 0 || height > longest_side || colours <= 0 ||
      colours > most_colours || characters <= 0 || characters > most_characters) {
    return false;
  }
  const auto rows = std::span(strings).subspan(std::min<std::size_t>(1 + colours, strings.size()));
  if (rows.size() < static_cast<std::size_t>(height)) return true;
  const auto pixels = static_cast<std::size_t>(width * characters);
  return std::ranges::any_of(rows.first(height), [&](std::string_view row) { return row.size() < pixels; });
}

/// Qt's decoder reads only TGA files that end in this footer, which follows the pixels.
constexpr std::string_view tga_footer("TRUEVISION-XFILE.\0", 18);

/// Whether a TGA file is shorter than its pixels take, where they are stored as they are or in runs, which take two
/// bytes at least for 128 pixels. Qt's decoder makes up the rest.
bool tgaShorterThanItsPixels(std::string_view file) {
  constexpr std::size_t header = 18, footer = 26;
  enum : std::uint8_t { palette = 1, rgb = 2, grey = 3, runs = 8 };
  if (file.size() < header + footer) return true;
  const auto u16 = [&](std::size_t at) { return std::uint64_t{qFromLittleEndian<std::uint16_t>(&file[at])}; };
  const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<std::uint8_t>(file[at])}; };
  const std::uint64_t type = byte(2), pixels = u16(12) * u16(14), bytesPerPixel = (byte(16) + 7) / 8;
  const std::uint64_t start = header + byte(0) + (byte(1) ? u16(5) * ((byte(7) + 7) / 8) : 0);
  const std::uint64_t stored = file.size() - footer > start ? file.size() - footer - start : 0;
  const std::uint64_t kind = type & ~std::uint64_t{runs};
  if (kind != palette && kind != rgb && kind != grey) return false;  // The decoder refuses it.
  return type & runs ? pixels > 64 * stored : pixels * bytesPerPixel > stored;
}

}  // namespace

bool isCutOff(std::string_view file) {
  if (file.starts_with(png_signature)) return pngRunsPastItsEnd(file) || pngShorterThanItsPicture(file);
  if (file.starts_with(jpeg_start)) return jpegEndsBeforeItsPicture(file);
  if (file.starts_with("BM")) return bmpShorterThanItsPixels(file);
  if (file.starts_with("#define")) return xbmShorterThanItsPixels(file);
  if (file.starts_with("/* XPM")) return xpmShorterThanItsPixels(file);
  if (file.ends_with(tga_footer)) return tgaShorterThanItsPixels(file);
  return false;
}

std::string findExifBlock(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegExifBlock(file);
  if (file.starts_with(png_signature)) return pngExifBlock(file);
  return {};
}

namespace {

/// In pixels a metre, in a header of 40 bytes or more; Qt's writer states the screen's where the picture states none.
/// OS/2's header of 12 bytes has none.
constexpr std::size_t bmp_density_at = 38;

std::optional<DensityPlace> bmpDensity(std::string_view file) {
  constexpr std::size_t header_at = 14, shortest_header = 40;
  if (file.size() < bmp_density_at + 8 || qFromLittleEndian<std::uint32_t>(&file[header_at]) < shortest_header) {
    return std::nullopt;
  }
  return DensityPlace{{StatedDensity::Header::bmp, 1, qFromLittleEndian<std::uint32_t>(&file[bmp_density_at]),
                       qFromLittleEndian<std::uint32_t>(&file[bmp_density_at + 4])},
                      bmp_density_at};
}

std::optional<DensityPlace> densityIn(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jfifDensity(file);
  if (file.starts_with(png_signature)) return physDensity(file);
  if (file.starts_with("BM")) return bmpDensity(file);
  return std::nullopt;
}

}  // namespace

bool statesResolution(std::string_view file) {
  const auto place = densityIn(file);
  if (!place) return false;
  const StatedDensity& density = place->density;
  const bool known = density.unit == 1 || (density.unit == 2 && density.header == StatedDensity::Header::jfif);
  return known && density.x && density.y;
}

std::optional<StatedDensity> statedDensity(std::string_view file) {
  const auto place = densityIn(file);
  return place ? std::optional(place->density) : std::nullopt;
}

void setStatedDensity(std::string& file, const StatedDensity& density) {
  const auto place = densityIn(file);
  if (!place) return;
  const bool sameHeader = place->density.header == density.header;
  if (!sameHeader && density.unit != 0) return;  // A unit of the other header; the resolution stands for it.
  switch (place->density.header) {
    case StatedDensity::Header::jfif: writeJfifDensity(file, *place, density); break;
    case StatedDensity::Header::phys: writePhysDensity(file, *place, density); break;
    case StatedDensity::Header::bmp:
      // A shape without a unit is no density of BMP.
      if (sameHeader) {
        qToLittleEndian(density.x, &file[place->at]);
        qToLittleEndian(density.y, &file[place->at + 4]);
      }
      break;
  }
}

void insertExifBlock(std::string& file, std::string_view block) {
  file.starts_with(jpeg_start) ? insertJpegExif(file, block) : insertPngExif(file, block);
}

std::vector<TextSection> findTextSections(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegTextSections(file);
  if (file.starts_with(png_signature)) return pngTextSections(file);
  return {};
}

void insertTextSections(std::string& file, const std::vector<TextSection>& sections) {
  if (file.starts_with(jpeg_start)) insertJpegSections(file, sections);
  if (file.starts_with(png_signature)) insertPngChunks(file, sections);
}

std::vector<std::string> findXmpPackets(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegXmpPackets(file);
  if (file.starts_with(png_signature)) return pngXmpPackets(file);
  return {};
}

std::vector<TextSection> findXmpSections(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegXmpSections(file);
  if (file.starts_with(png_signature)) return pngXmpSections(file);
  return {};
}

std::vector<MetadataPiece> metadataPieces(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegMetadataPieces(file);
  if (file.starts_with(png_signature)) return pngMetadataPieces(file);
  return {};
}

#include "app/photo/file_format.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/photo/icon_file.h"
#include "app/photo/jpeg_segments.h"
#include "app/photo/png_chunks.h"
#include "app/photo/webp_chunks.h"
#include "app/photo/xpm_file.h"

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
  if (isXpmFile(file)) return xpmShorterThanItsPixels(file);
  if (file.ends_with(tga_footer)) return tgaShorterThanItsPixels(file);
  if (isIconFile(file)) return iconShorterThanItsPictures(file);
  return false;
}

std::string findExifBlock(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegExifBlock(file);
  if (file.starts_with(png_signature)) return pngExifBlock(file);
  if (isWebpFile(file)) return webpExifBlock(file);
  return {};
}

namespace {

/// In pixels a metre, in a header of 40 bytes or more; Qt's writer states the screen's where the picture states none.
/// OS/2's header of 12 bytes has no place for one, and states none, as 0 does in the others.
constexpr std::size_t bmp_density_at = 38;

std::optional<DensityPlace> bmpDensity(std::string_view file) {
  constexpr std::size_t header_at = 14, os2_header = 12, shortest_header = 40;
  if (file.size() < header_at + 4) return std::nullopt;
  const std::uint32_t header = qFromLittleEndian<std::uint32_t>(&file[header_at]);
  if (header == os2_header) return DensityPlace{{StatedDensity::Header::bmp, 1, 0, 0}, bmp_density_at};
  if (file.size() < bmp_density_at + 8 || header < shortest_header) return std::nullopt;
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

void insertExifBlock(std::string& file, std::string_view block, std::string_view webpLead) {
  if (file.starts_with(jpeg_start)) insertJpegExif(file, block);
  if (file.starts_with(png_signature)) insertPngExif(file, block);
  if (isWebpFile(file)) insertWebpExif(file, block, webpLead);
}

std::vector<TextSection> findTextSections(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegTextSections(file);
  if (file.starts_with(png_signature)) return pngTextSections(file);
  if (isWebpFile(file)) return webpTextSections(file);
  return {};
}

void insertTextSections(std::string& file, const std::vector<TextSection>& sections) {
  if (isWebpFile(file)) return insertWebpChunks(file, sections);
  std::vector<TextSection> others;
  std::ranges::copy_if(sections, std::back_inserter(others),
                       [](const TextSection& section) { return !section.webpChunk; });
  if (file.starts_with(jpeg_start)) insertJpegSections(file, others);
  if (file.starts_with(png_signature)) insertPngChunks(file, others);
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

#include "app/photo/file_format.h"

#include <QtEndian>

#include "app/photo/jpeg_segments.h"
#include "app/photo/png_chunks.h"

bool isTiffFile(std::string_view file) { return file.starts_with("II") || file.starts_with("MM"); }

bool isCutOff(std::string_view file) {
  if (file.starts_with(png_signature)) return pngRunsPastItsEnd(file) || pngShorterThanItsPicture(file);
  if (file.starts_with(jpeg_start)) return jpegEndsBeforeItsPicture(file);
  if (file.starts_with("BM")) return file.size() < 6 || file.size() < qFromLittleEndian<std::uint32_t>(&file[2]);
  return false;
}

std::string findExifBlock(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jpegExifBlock(file);
  if (file.starts_with(png_signature)) return pngExifBlock(file);
  return {};
}

namespace {

std::optional<DensityPlace> densityIn(std::string_view file) {
  if (file.starts_with(jpeg_start)) return jfifDensity(file);
  if (file.starts_with(png_signature)) return physDensity(file);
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
  if (place->density.header == StatedDensity::Header::jfif) {
    writeJfifDensity(file, *place, density);
  } else {
    writePhysDensity(file, *place, density);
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

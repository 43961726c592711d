/*
 * Joins the resource blocks that a JPEG file spreads over its segments into one string, and
 * searches, filters or splits that string. One private walk parses the blocks, and the functions
 * built on it differ in what their callback gathers. The walk ends silently at the first block it
 * cannot parse, so later ones are absent from the results; `arePhotoshopResourcesWhole` tells
 * whether that happened. Returned views point into the caller's bytes, which must outlive them.
 */
#include "app/photo/photoshop_resources.h"

#include <QtEndian>
#include <algorithm>
#include <ranges>

#include "app/photo/jpeg_segments.h"

std::string findPhotoshopResources(std::string_view file) {
  std::string blocks;
  if (!file.starts_with(jpeg_start)) return blocks;
  for (const auto& [type, data] : jpegSegments(file)) {
    if (type == jpeg_app13 && data.starts_with(photoshop_signature)) blocks += data.substr(photoshop_signature.size());
  }
  return blocks;
}

namespace {

/// Calls `use` with the type, the whole block and the data of each resource block, up to the first damaged one.
void forEachPhotoshopResource(std::string_view blocks, const auto& use) {
  constexpr std::string_view signatures[] = {"8BIM", "PHUT", "DCSR", "AgHg", "MeSa"};
  // The smallest block takes 12 bytes: signature 4, type 2, empty name with padding 2, length 4.
  for (std::size_t at = 0; at + 12 <= blocks.size();) {
    if (std::ranges::find(signatures, blocks.substr(at, 4)) == std::end(signatures)) break;
    const auto id = qFromBigEndian<std::uint16_t>(&blocks[at + 4]);
    const std::size_t name = 1 + static_cast<std::uint8_t>(blocks[at + 6]);
    // The name and its length byte are padded to an even count: 4 letters take 5 bytes and one of
    // padding, so the size stands at `at` + 12.
    const std::size_t sizeAt = at + 6 + name + name % 2;
    if (sizeAt + 4 > blocks.size()) break;
    const std::size_t size = qFromBigEndian<std::uint32_t>(&blocks[sizeAt]);
    // Subtracting cannot wrap, since the check above leaves room for the length field.
    if (size > blocks.size() - sizeAt - 4) break;
    // Odd data has a padding byte, which the last block may lack.
    const std::size_t end = std::min(blocks.size(), sizeAt + 4 + size + size % 2);
    use(id, blocks.substr(at, end - at), blocks.substr(sizeAt + 4, size));
    at = end;
  }
}

}  // namespace

std::vector<std::string_view> photoshopResources(std::string_view blocks, std::uint16_t type) {
  std::vector<std::string_view> found;
  forEachPhotoshopResource(blocks, [&](std::uint16_t id, std::string_view, std::string_view data) {
    if (id == type) found.push_back(data);
  });
  return found;
}

bool arePhotoshopResourcesWhole(std::string_view blocks) {
  std::size_t read = 0;
  forEachPhotoshopResource(blocks,
                           [&](std::uint16_t, std::string_view block, std::string_view) { read += block.size(); });
  return read == blocks.size();
}

std::string keptPhotoshopResources(std::string_view blocks) {
  constexpr std::uint16_t old_thumbnail = 0x0409, thumbnail = 0x040c, first_path = 0x07d0, clipping_path = 0x0bb7;
  std::string kept;
  forEachPhotoshopResource(blocks, [&](std::uint16_t id, std::string_view block, std::string_view) {
    if (id != old_thumbnail && id != thumbnail && !(first_path <= id && id <= clipping_path)) kept += block;
  });
  return kept;
}

std::string photoshopResourcesWithout(std::string_view blocks, std::uint16_t type) {
  std::string kept;
  forEachPhotoshopResource(blocks, [&](std::uint16_t id, std::string_view block, std::string_view) {
    if (id != type) kept += block;
  });
  return kept;
}

std::vector<TextSection> photoshopSegments(std::string_view blocks) {
  // A segment's length counts its own two bytes, which leaves 65519 for blocks: 100000 bytes
  // become 65519 and 34481.
  constexpr std::size_t most = 0xffff - 2 - photoshop_signature.size();
  std::vector<TextSection> segments;
  for (std::size_t at = 0; at < blocks.size(); at += most) {
    segments.push_back({std::string(jpeg_app13), std::string(photoshop_signature).append(blocks.substr(at, most))});
  }
  return segments;
}

/*
 * Derives the size of a tiled LUT from its image, and loads cubes from floats in host memory
 * together with their lookup table.
 */
#include "gpu/lut/clut_input.h"

#include <cmath>

#include "gpu/command.h"

namespace velantor {

std::size_t CLutSquareInput::get_lut_size() const {
  // The width is the level cubed, so 512 gives level 8 and size 64. Rounding matters because a
  // root just under 8 would otherwise truncate to 7.
  const std::size_t level = get_texture() ? std::lround(std::cbrt(get_texture()->get_width())) : 0;
  return level * level;
}

Error CLutCubeInput::load_from_data(const float* data, std::size_t size) {
  // A bare pointer carries no length, so the caller must provide size³ × 4 floats.
  return load_cube(data, size * size * size * 4, size);
}

Error CLutCubeInput::load_from_data(const std::vector<float>& data, std::size_t size) {
  return load_cube(data.data(), data.size(), size);
}

Error CLutCubeInput::load_cube(const float* data, std::size_t count, std::size_t size) {
  TextureDesc desc = describe(size, size, size);
  desc.type = TextureDesc::Type::i3d;
  // Returning here keeps the previous size and table when a load fails.
  if (Error error = load(desc, data, count * sizeof(float))) return error;
  size_ = size;
  update_table();
  wait_for(get_texture()->get_command_queue());
  return Error();
}

}  // namespace velantor

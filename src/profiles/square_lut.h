#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velantor {

/// A 64³ colour LUT as profile files hold it: a square 16-bit picture of 8 × 8 tiles, one for each step of blue, with
/// red along and green down each tile.
struct SquareLut {
  static constexpr int tiles = 8;
  static constexpr int size = tiles * tiles;
  static constexpr int side = tiles * size;
  static constexpr float white = 65535;

  using Pixel = std::array<std::uint16_t, 3>;  ///< Red, green, blue.

  static constexpr std::size_t index_of(int red, int green, int blue) {
    return (blue / tiles * size + green) * side + blue % tiles * size + red;
  }

  std::vector<Pixel> pixels = std::vector<Pixel>(side * side);

  bool operator==(const SquareLut&) const = default;
};

}  // namespace velantor

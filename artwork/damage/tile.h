#pragma once

#include <filesystem>
#include <vector>

#include "artwork/drawing/shading.h"

namespace artwork {

/// A black picture that takes one light mark.
class Tile {
 public:
  Tile(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }

  /// Raises each pixel within `reach` of a point to what `light` gives for its offset from there.
  template <class Light>
  void lighten(float x, float y, float reach, Light light) {
    for (int row = std::max(0, static_cast<int>(y - reach)); row < std::min<float>(height_, y + reach); ++row) {
      for (int column = std::max(0, static_cast<int>(x - reach)); column < std::min<float>(width_, x + reach);
           ++column) {
        const Color color = light(column + 0.5f - x, row + 0.5f - y);
        Color& pixel = pixels_[row * width_ + column];
        pixel = {std::max(pixel.r, color.r), std::max(pixel.g, color.g), std::max(pixel.b, color.b)};
      }
    }
  }

  /// A round spot, as soft as a scanner's lens leaves it. One narrower than a pixel grows faint instead.
  void dab(float x, float y, float radius, Color color);

  /// Fades the rim to black, so that no mark shows the tile's outline.
  void save(const std::filesystem::path& path) const;

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace artwork

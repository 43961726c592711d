/*
 * Adds soft round spots to a tile and writes the finished tile as RGB. The fade at the rim is
 * applied while writing, so the stored pixels stay as they were.
 */
#include "artwork/damage/tile.h"

#include "artwork/drawing/png_file.h"

namespace artwork {

void Tile::dab(float x, float y, float radius, Color color) {
  constexpr float blur = 1.1f, finest = 0.6f;
  // A radius of 0.3 is drawn at 0.6 with half the strength.
  const float strength = saturate(radius / finest);
  radius = std::max(radius, finest);
  lighten(x, y, radius + blur, [&](float dx, float dy) {
    return color * (strength * smoothstep(radius + blur, radius - blur, length(dx, dy)));
  });
}

void Tile::save(const std::filesystem::path& path) const {
  constexpr float rim = 2;
  write_png(path, width_, height_, Channels::rgb, [&](int y, std::uint8_t* bytes) {
    for (int x = 0; x < width_; ++x) {
      // The outermost pixels get a factor of 0, the next ring 0.5, and the rest 1.
      const Color color = pixels_[y * width_ + x] * saturate(std::min({x, y, width_ - 1 - x, height_ - 1 - y}) / rim);
      for (const float level : {color.r, color.g, color.b}) *bytes++ = to_byte(level);
    }
  });
}

}  // namespace artwork

#pragma once

#include <cmath>

#include "support/image.h"

namespace velantor::test {

/// A quarter of an 8-bit level.
inline constexpr float quarter_level = 0.25f / 255;

/// A white lamp and a coloured window before a dim, slightly noisy background.
inline Image night_scene(int width = 91, int height = 67) {
  const Image noise = Image::noise(width, height);
  return Image::generate(width, height, [&](int x, int y) {
    if (std::hypot(x - width / 3, y - height / 2) < height / 8.0) return Pixel{1, 1, 1, 1};
    if (x > width * 3 / 4 && y < height / 3) return Pixel{0.95f, 0.8f, 0.3f, 1};
    return mix({0.1f, 0.1f, 0.2f, 1}, noise.at(x, y), 0.05f);
  });
}

/// Applies `formula` to the red, green and blue of pictures of one size. Alpha is that of the first.
template <class Formula, class... Images>
Image combine(Formula formula, const Image& first, const Images&... others) {
  return Image::generate(first.width, first.height, [&](int x, int y) {
    Pixel result = first.at(x, y);
    for (int c = 0; c < 3; ++c) result[c] = formula(result[c], others.at(x, y)[c]...);
    return result;
  });
}

}  // namespace velantor::test

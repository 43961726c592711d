#pragma once

#include <cmath>

#include "support/image.h"

namespace velantor::test {

/// A white lamp and a coloured window before a dim, slightly noisy background.
inline Image night_scene(int width = 91, int height = 67) {
  const Image noise = Image::noise(width, height);
  return Image::generate(width, height, [&](int x, int y) {
    if (std::hypot(x - width / 3, y - height / 2) < height / 8.0) return Pixel{1, 1, 1, 1};
    if (x > width * 3 / 4 && y < height / 3) return Pixel{0.95f, 0.8f, 0.3f, 1};
    return mix({0.1f, 0.1f, 0.2f, 1}, noise.at(x, y), 0.05f);
  });
}

}  // namespace velantor::test

/*
 * Implements the host picture that kernels are compared with: construction, several ways of
 * reading between pixels, and a comparison with a tolerance. The readers go through the const
 * accessor, which clamps coordinates, so they may reach past the edges. Most pictures are built by
 * generate, which calls its function row by row.
 */
#include "support/image.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace velantor::test {
namespace {

constexpr float reader_shift = -0.1f;

// Rounds down rather than towards zero, so that x = -0.1 lies between columns -1 and 0, which both
// clamp to column 0.
Pixel interpolate(const Image& image, float x, float y) {
  const int u = std::floor(x), v = std::floor(y);
  return mix(mix(image.at(u, v), image.at(u + 1, v), x - u), mix(image.at(u, v + 1), image.at(u + 1, v + 1), x - u),
             y - v);
}

// Holds for distances up to 2, beyond which the cubic turns negative. At a whole position the four
// weights are 1/6, 4/6, 1/6 and 0, which add up to 1.
float b_spline(float distance) {
  const float d = std::abs(distance);
  return d < 1 ? (3 * d * d * d - 6 * d * d + 4) / 6 : std::pow(2 - d, 3.0f) / 6;
}

}  // namespace

Image::Image(int width, int height, Pixel fill) : width(width), height(height), pixels(width * height, fill) {}

Image Image::generate(int width, int height, const std::function<Pixel(int x, int y)>& pixel) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.at(x, y) = pixel(x, y);
  }
  return image;
}

Image Image::row(std::vector<Pixel> pixels) {
  return generate(pixels.size(), 1, [&](int x, int) { return pixels[x]; });
}

Image Image::noise(int width, int height, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit;
  // Braces fix the order of the three draws, so the seed alone decides the picture.
  return generate(width, height, [&](int, int) { return Pixel{unit(engine), unit(engine), unit(engine), 1}; });
}

const Pixel& Image::at(int x, int y) const {
  return pixels[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
}

Image Image::map(const std::function<Pixel(Pixel)>& function) const {
  return generate(width, height, [&](int x, int y) { return function(at(x, y)); });
}

// With the shift, position 3 becomes 2.9 and takes a tenth of column 2.
Pixel Image::bilinear(float x, float y) const { return interpolate(*this, x + reader_shift, y + reader_shift); }

Pixel Image::bicubic(float x, float y) const {
  x += reader_shift;
  y += reader_shift;
  Pixel sum{};
  for (int v = std::floor(y) - 1; v <= std::floor(y) + 2; ++v) {
    for (int u = std::floor(x) - 1; u <= std::floor(x) + 2; ++u) {
      for (int c = 0; c < 4; ++c) sum[c] += b_spline(x - u) * b_spline(y - v) * at(u, v)[c];
    }
  }
  return sum;
}

Pixel Image::normalized(float u, float v) const {
  // Reflects at 0 and 1: 1.25 becomes |1.25 - 2| = 0.75, and -0.25 becomes 0.25.
  const auto mirror = [](float t) { return std::abs(t - 2 * std::round(t / 2)); };
  return interpolate(*this, mirror(u) * width - 0.5f, mirror(v) * height - 0.5f);
}

Image Image::sampled(int new_width, int new_height) const {
  // Reading through bilinear would shift even a picture of unchanged size.
  if (new_width == width && new_height == height) return *this;
  return generate(new_width, new_height, [&](int x, int y) {
    // Maps corners onto corners: from width 5 to 3, column 1 reads position 1 * 4 / 2 = 2. A new
    // size of 1 divides by 1 instead of 0.
    return bilinear(x * (width - 1.0f) / std::max(new_width - 1, 1), y * (height - 1.0f) / std::max(new_height - 1, 1));
  });
}

Pixel mix(const Pixel& a, const Pixel& b, float t) {
  return {std::lerp(a[0], b[0], t), std::lerp(a[1], b[1], t), std::lerp(a[2], b[2], t), std::lerp(a[3], b[3], t)};
}

testing::AssertionResult near(const Image& actual, const Image& expected, float tolerance) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return testing::AssertionFailure() << "the size is " << actual.width << " x " << actual.height << ", not "
                                       << expected.width << " x " << expected.height;
  }
  float worst = 0;
  std::size_t where = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      const float difference = std::abs(actual.pixels[i][c] - expected.pixels[i][c]);
      // A NaN fails this comparison and goes on to count as infinitely far. That also holds for
      // two equal infinities, whose difference is NaN.
      if (difference <= worst) continue;
      worst = std::isnan(difference) ? INFINITY : difference;
      where = i;
    }
  }
  if (worst <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel (" << where % actual.width << ", " << where / actual.width << ") is "
                                     << testing::PrintToString(actual.pixels[where]) << ", not "
                                     << testing::PrintToString(expected.pixels[where]) << ": off by " << worst;
}

testing::AssertionResult near(const Pixel& actual, const Pixel& expected, float tolerance) {
  return near(Image(1, 1, actual), Image(1, 1, expected), tolerance);
}

}  // namespace velantor::test

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velantor::test {

using Pixel = std::array<float, 4>;

/// A quarter of an 8-bit level.
inline constexpr float quarter_level = 0.25f / 255;

/// An RGBA picture on the host, for inputs and for plain references.
struct Image {
  /// Fills no work group evenly.
  static constexpr int odd_width = 37, odd_height = 23;

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Image() = default;
  Image(int width, int height, Pixel fill = {0, 0, 0, 1});
  static Image generate(int width, int height, const std::function<Pixel(int x, int y)>& pixel);
  /// One row.
  static Image row(std::vector<Pixel> pixels);
  /// Opaque colours between 0 and 1 that differ from pixel to pixel, the same for the same seed.
  static Image noise(int width = odd_width, int height = odd_height, unsigned seed = 1);

  Pixel& at(int x, int y) { return pixels.at(y * width + x); }
  /// Clamps to the edges.
  const Pixel& at(int x, int y) const;
  Image map(const std::function<Pixel(Pixel)>& function) const;

  /// What `tex2D_bilinear` reads at a position in texels, its shift included.
  Pixel bilinear(float x, float y) const;
  /// What `tex2D_bicubic` reads.
  Pixel bicubic(float x, float y) const;
  /// What `read_image` reads at coordinates from 0 to 1.
  Pixel normalized(float u, float v) const;
  /// What `sampled_color` makes of the picture at another size.
  Image sampled(int new_width, int new_height) const;
};

Pixel mix(const Pixel& a, const Pixel& b, float t);

/// Applies `formula` to the red, green and blue of pictures of one size. Alpha is that of the first.
template <class Formula, class... Images>
Image combine(Formula formula, const Image& first, const Images&... others) {
  return Image::generate(first.width, first.height, [&](int x, int y) {
    Pixel result = first.at(x, y);
    for (int c = 0; c < 3; ++c) result[c] = formula(result[c], others.at(x, y)[c]...);
    return result;
  });
}

/// Fails with the worst component. A NaN is near nothing.
testing::AssertionResult near(const Image& actual, const Image& expected, float tolerance);
testing::AssertionResult near(const Pixel& actual, const Pixel& expected, float tolerance);

}  // namespace velantor::test

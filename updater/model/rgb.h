#pragma once

#include <array>
#include <cmath>

namespace velantor::updater {

/// One value for each of red, green and blue: of a colour, or of the layers that record them.
using Rgb = std::array<float, 3>;
/// Row by row.
using Matrix = std::array<Rgb, 3>;

constexpr Matrix identity_matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr Rgb neutral(float value) { return {value, value, value}; }

/// Gathers what `function` gives for the channels 0, 1 and 2.
template <class Function>
auto per_channel(Function function) {
  return std::array{function(0), function(1), function(2)};
}

inline float dot(const Rgb& a, const Rgb& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Rgb product(const Matrix& matrix, const Rgb& color) {
  return per_channel([&](int c) { return dot(matrix[c], color); });
}

inline float srgb_to_linear(float level) {
  return level <= 0.04045f ? level / 12.92f : std::pow((level + 0.055f) / 1.055f, 2.4f);
}

inline float linear_to_srgb(float light) {
  return light <= 0.0031308f ? 12.92f * light : 1.055f * std::pow(light, 1 / 2.4f) - 0.055f;
}

}  // namespace velantor::updater

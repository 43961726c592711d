#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace artwork {

constexpr float pi = std::numbers::pi_v<float>;

struct Color {
  float r = 0, g = 0, b = 0;

  friend Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
  friend Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
  friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
  friend Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
  Color& operator+=(Color other) { return *this = *this + other; }
};

template <class T>
T mix(T a, T b, float t) {
  return a + (b - a) * t;
}

inline float saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }

/// 0 at `from` and 1 at `to`, whichever is the greater.
inline float smoothstep(float from, float to, float x) {
  const float t = saturate((x - from) / (to - from));
  return t * t * (3 - 2 * t);
}

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

/// The bell curve, 1 at 0 and 1/e at 1.
inline float bell(float x) { return std::abs(x) > 4 ? 0 : std::exp(-x * x); }

/// The distance from a box with round corners, negative inside, for a point that lies `beyond_x` and `beyond_y` outside
/// the nearest side on each axis.
inline float rounded_box_distance(float beyond_x, float beyond_y, float radius) {
  const float x = beyond_x + radius, y = beyond_y + radius;
  return (x > 0 && y > 0 ? length(x, y) : std::max(x, y)) - radius;
}

/// Steps too small to see make neighbouring rows equal, and so the file small.
inline float quantize(float x, float step) { return step * std::round(x / step); }

inline std::uint8_t to_byte(float level) { return static_cast<std::uint8_t>(std::lrint(saturate(level) * 255)); }

}  // namespace artwork

/*
 * Computes grain on the host from hashes and sines of coordinates, without any stored random
 * state, so equal input gives equal noise. The hash feeds random and snoise, while rnm supplies
 * the gradients of pnoise. The last two functions place the noise on the picture and lay it over a
 * grey.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "support/image.h"

// The grain formulas for one texel at a time. The noise amplifies every rounding, so a kernel agrees with them only in
// its statistics.
namespace velantor::test::grain {

inline float fract(float x) { return x - std::floor(x); }

inline std::uint32_t hash(std::uint32_t x) {
  x += x << 10;
  x ^= x >> 6;
  x += x << 3;
  x ^= x >> 11;
  return x + (x << 15);
}

// Hashes the bit patterns, not the values, so 0 and -0 differ. The low 23 bits become the mantissa
// of a float from 1 up to 2, and subtracting 1 leaves 0 up to 1: mantissa 0x400000 gives 1.5 - 1 =
// 0.5.
inline float random(const Pixel& v) {
  const auto bits = std::bit_cast<std::array<std::uint32_t, 4>>(v);
  return std::bit_cast<float>((hash(bits[0] ^ hash(bits[1]) ^ hash(bits[2]) ^ hash(bits[3])) & 0x7FFFFF) | 0x3F800000) -
         1;
}

inline Pixel snoise(float t, Pixel v) {
  const float r = random(v);
  for (float& component : v) component = r + (t - r) * t * component;
  const float q = random(v);
  // Since q is below 1, the floor gives 0 to 3. For q = 0.8 it is floor(0.4 * 7) = 2, so p is 0.6
  // and the fourth component 1.5 - 1.8 = -0.3.
  const float p = std::floor(fract(0.5f * q) * 7) * q - 1;
  return {p, p, p, 1.5f - 3 * std::abs(p)};
}

inline Pixel rnm(float x, float y, float timer) {
  const float n = std::sin((x + timer) * 12.9898f + (y + timer) * 78.233f) * 43758.5453f;
  return {fract(n) * 2 - 1, fract(1.2154f * n) * 2 - 1, fract(1.3453f * n) * 2 - 1, fract(1.3647f * n) * 2 - 1};
}

using Point = std::array<float, 2>;

// Gradient noise over the eight corners of a lattice cell. It is 0 at whole coordinates, where the
// one corner with weight has no offset.
inline float pnoise(Point p, float z, float timer, float unit) {
  const auto weight = [](float t, int side) {
    // Runs from 0 to 1 and is flat at both ends, so neighbouring cells join smoothly. The weights
    // of the two sides add up to 1.
    const float faded = t * t * t * (t * (6 * t - 15) + 10);
    return side ? faded : 1 - faded;
  };
  const auto cell = [unit](float t) { return unit * std::floor(t) + unit / 2; };
  float sum = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of the number pick the corner: 6 is binary 110, so i = 0, j = 1 and k = 1.
    const int i = corner & 1, j = corner >> 1 & 1, k = corner >> 2;
    // The fourth channel of the hash over x and y seeds the hash over z, which makes the gradient
    // depend on all three.
    const Pixel g = rnm(rnm(cell(p[0]) + i * unit, cell(p[1]) + j * unit, timer)[3], cell(z) + k * unit, timer);
    const float slope =
        (g[0] * 4 - 1) * (fract(p[0]) - i) + (g[1] * 4 - 1) * (fract(p[1]) - j) + (g[2] * 4 - 1) * (fract(z) - k);
    sum += slope * weight(fract(p[0]), i) * weight(fract(p[1]), j) * weight(fract(z), k);
  }
  return sum;
}

/// Turns `uv` and stretches it by the size over `cell`.
inline Point lattice(Point uv, float angle, float width, float height, float cell) {
  // Centres the coordinates and scales x by the aspect, so that the turn does not shear the
  // picture. At angle 0 the result is uv times size over cell.
  const float aspect = width / height, x = (2 * uv[0] - 1) * aspect, y = 2 * uv[1] - 1;
  return {((x * std::cos(angle) - y * std::sin(angle)) / aspect * 0.5f + 0.5f) * width / cell,
          ((y * std::cos(angle) + x * std::sin(angle)) * 0.5f + 0.5f) * height / cell};
}

/// `grain` over a grey of which `share` shows, at the default tone sliders (0.57, 0.7775, 0.57).
inline float overlay(float grey, float grain, float amount, float share) {
  const auto blend = [grain](float base) {
    // A grain of 0.5 returns the base unchanged on either branch.
    return std::clamp(base <= 0.5f ? 2 * base * grain : 1 - 2 * (1 - base) * (1 - grain), 0.0f, 1.0f);
  };
  const auto bell = [grey](float center) { return std::exp(-0.5f * std::pow((grey - center) / 0.2f, 2.0f)); };
  // Shadows, midtones and highlights are blended in turn, each on the result before it, but
  // weighted by the original grey. At grey 0 and amount 1 this share is 0.57 * 2 = 1.14, so the
  // mix can overshoot until the last clamp.
  float v = std::lerp(grey, blend(std::pow(grey, 0.8f)), 0.57f * amount * bell(0) * 2);
  v = std::lerp(v, blend(v), 0.7775f * amount * bell(0.5f));
  v = std::lerp(v, blend(v - 0.2f), 0.57f * amount * bell(1) * 2);
  return std::clamp(std::lerp(grey, v, share), 0.0f, 1.0f);
}

}  // namespace velantor::test::grain

/*
 * Produces repeatable random numbers and smooth noise from integer hashing. Random steps a counter
 * and scrambles it, while the noise functions hash grid coordinates with a seed, so they keep no
 * state and can be called from several threads.
 */
#include "artwork/drawing/noise.h"

#include "artwork/drawing/shading.h"
#include "src/base/hash.h"

namespace artwork {
namespace {

constexpr std::uint32_t golden_step = 0x9e3779b9;

std::uint32_t scramble(std::uint32_t x) {
  x = (x ^ (x >> 16)) * 0x7feb352d;
  x = (x ^ (x >> 15)) * 0x846ca68b;
  return x ^ (x >> 16);
}

std::uint32_t grid_bits(int x, int y, std::uint32_t seed) {
  return scramble(static_cast<std::uint32_t>(x) * 0x8da6b343 + static_cast<std::uint32_t>(y) * 0xd8163841 +
                  seed * golden_step);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result stays below 1.
float to_unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }

int floor_to_int(float x) {
  const int whole = static_cast<int>(x);
  // The cast cuts towards zero, so negative fractions need one less: -1.5 becomes -1, then -2.
  return whole - (x < static_cast<float>(whole));
}

}  // namespace

Random::Random(std::string_view seed) : state_(static_cast<std::uint32_t>(velantor::fnv1a(seed))) {}

std::uint32_t Random::next() { return scramble(state_ += golden_step); }

float Random::uniform(float low, float high) { return mix(low, high, to_unit(next())); }

float grid_random(int x, int y, std::uint32_t seed) { return to_unit(grid_bits(x, y, seed)); }

float noise(float x, float y, std::uint32_t seed) {
  const int column = floor_to_int(x), row = floor_to_int(y);
  const float u = x - column, v = y - row;
  // Each corner of the cell has a random slope, whose two components are the halves of its bits.
  const auto slope = [&](int i, int j) {
    const std::uint32_t bits = grid_bits(column + i, row + j, seed);
    // The slope times the offset from its corner, which makes the noise zero at the grid points
    // themselves.
    return static_cast<std::int16_t>(bits) * (u - i) + static_cast<std::int16_t>(bits >> 16) * (v - j);
  };
  // Flat at 0 and 1 in its first and second derivatives, so neighbouring cells join without a
  // visible crease.
  const auto ease = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  constexpr float gain = 1.6f / 32768;
  const float across = ease(u);
  return gain * mix(mix(slope(0, 0), slope(1, 0), across), mix(slope(0, 1), slope(1, 1), across), ease(v));
}

float fractal_noise(float x, float y, std::uint32_t seed, int octaves, float gain) {
  float sum = 0, weight = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * noise(x, y, seed + octave);
    weight *= gain;
    // Not quite doubled, and shifted, so that the grids of the octaves never line up.
    x = x * 2.03f + 11.3f;
    y = y * 2.03f + 5.7f;
  }
  return sum;
}

}  // namespace artwork

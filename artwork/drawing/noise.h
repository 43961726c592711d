#pragma once

#include <cstdint>
#include <string_view>

namespace artwork {

/// Random numbers that are the same with every standard library.
class Random {
 public:
  explicit Random(std::string_view seed);

  std::uint32_t next();
  float uniform(float low = 0, float high = 1);
  bool chance(float probability) { return uniform() < probability; }

 private:
  std::uint32_t state_;
};

/// A value from 0 to 1 for each point of a grid.
float grid_random(int x, int y, std::uint32_t seed);

/// Smooth noise from about -1 to 1, with features one unit apart.
float noise(float x, float y, std::uint32_t seed);

/// Octaves of noise, each twice as fine as the one before and `gain` times as strong.
float fractal_noise(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f);

/// The same along a line.
inline float line_noise(float x, std::uint32_t seed, int octaves, float gain = 0.5f) {
  return fractal_noise(x, 0.37f, seed, octaves, gain);
}

}  // namespace artwork

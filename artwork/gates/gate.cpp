#include "artwork/gates/gate.h"

#include <vector>

#include "artwork/drawing/png_file.h"
#include "artwork/drawing/shading.h"

namespace artwork {
namespace {

using velantor::film_formats::Gate;

constexpr Color film_base{0.046f, 0.040f, 0.037f};
constexpr float softness = 6;      // Half the width of the edge's shadow.
constexpr float flare_reach = 20;  // How far the picture's light creeps under the gate.
constexpr float flare = 0.09f;

/// How far one side of the gate reaches into the window, for each pixel along it: the marks of the file that cut it,
/// and the emulsion dust that has gathered there.
std::vector<float> ragged_side(int size, Random& random) {
  const std::uint32_t seed = random.next();
  const float tilt = random.uniform(-3, 3);
  std::vector<float> side(size);
  for (int i = 0; i < size; ++i) {
    const float wear = smoothstep(-0.3f, 0.6f, noise(i / 330.0f, 0.5f, seed));
    side[i] = tilt * (2.0f * i / size - 1) + 2.2f * line_noise(i / 520.0f, seed + 10, 3) +
              mix(0.3f, 1.7f, wear) * line_noise(i / 42.0f, seed + 20, 3, 0.6f);
  }
  for (int crumbs = static_cast<int>(size * random.uniform(0.001f, 0.003f)); crumbs > 0; --crumbs) {
    const float place = random.uniform(0, size), width = random.uniform(4, 15);
    const float height = 2 + 8 * std::pow(random.uniform(), 3.0f);
    for (int i = 0; i < size; ++i) side[i] += height * bell((i - place) / width);
  }
  for (float& reach : side) reach = quantize(reach, 0.5f);
  return side;
}

float opacity(float distance) {
  const float nearness = saturate(1 - distance / flare_reach);
  return smoothstep(-softness, softness, distance) * (1 - flare * nearness * nearness);
}

/// The base is never quite even: the rollers of the processing machine leave faint bands along it.
void paint_base(std::uint8_t* pixels, int width, std::uint32_t seed) {
  for (int x = 0; x < width; ++x, pixels += 4) {
    const Color color = film_base * (1 + 0.1f * line_noise(x / 420.0f, seed, 2));
    pixels[0] = to_byte(color.r);
    pixels[1] = to_byte(color.g);
    pixels[2] = to_byte(color.b);
  }
}

}  // namespace

void draw_gate(const std::filesystem::path& path, const Gate& gate, float corner_radius, Random random) {
  const auto left = ragged_side(gate.height, random), right = ragged_side(gate.height, random);
  const auto top = ragged_side(gate.width, random), bottom = ragged_side(gate.width, random);
  float radii[2][2];
  for (auto& pair : radii) {
    for (float& radius : pair) radius = corner_radius * random.uniform(0.92f, 1.08f);
  }

  const auto distance = [&](int x, int y) {
    const bool is_right = 2 * x > gate.left + gate.right, is_low = 2 * y > gate.top + gate.bottom;
    return rounded_box_distance(is_right ? x + 0.5f - gate.right + right[y] : gate.left - x - 0.5f + left[y],
                                is_low ? y + 0.5f - gate.bottom + bottom[x] : gate.top - y - 0.5f + top[x],
                                radii[is_right][is_low]);
  };
  write_png(path, gate.width, gate.height, Channels::rgba, [&](int y, std::uint8_t* pixels) {
    if (y == 0) paint_base(pixels, gate.width, random.next());
    for (int x = 0; x < gate.width;) {
      // Nothing changes until the edge comes near again. Half the way is safe even where it is ragged.
      const float here = distance(x, y);
      const int run = std::max(1, static_cast<int>((std::abs(here) - flare_reach) / 2));
      const std::uint8_t alpha = to_byte(opacity(here));
      for (const int end = std::min(x + run, gate.width); x < end; ++x) pixels[4 * x + 3] = alpha;
    }
  });
}

void draw_empty_gate(const std::filesystem::path& path, const Gate& gate) {
  write_png(path, gate.width, gate.height, Channels::rgba, [](int, std::uint8_t*) {});
}

}  // namespace artwork

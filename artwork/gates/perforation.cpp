/*
 * Paints the edge of one film frame row by row, as coats of light over transparency: fog from the
 * side of the roll, the exposed code, then the holes with their glow and rims. The painter makes
 * its random choices once, in its constructor, and scales millimetres so that the holes of one
 * frame fill the height of the strip. After that, rows are painted without changing any state, so
 * a row depends on its number alone. Fog and holes are computed so that the top row continues the
 * bottom one.
 */
#include "artwork/gates/perforation.h"

#include <vector>

#include "artwork/drawing/png_file.h"
#include "artwork/drawing/shading.h"

namespace artwork {
namespace {

// Lengths are in pixels from here on.
constexpr float glow_reach = 64;
constexpr float code_half_width = 26;

/// Paint that is laid on in coats. Its colour is not multiplied by its alpha.
struct Paint {
  Color color;
  float alpha = 0;

  // Works out the colour that results when a partly transparent coat covers another. With alpha
  // 0.5 and coverage 0.5, alpha becomes 0.75 and the colour moves 0.5 / 0.75, or two thirds, of
  // the way to the new one. The early return also avoids 0 / 0 on bare film.
  void coat(Color with, float coverage) {
    if (coverage <= 0) return;
    alpha = mix(alpha, 1.0f, coverage);
    color = mix(color, with, coverage / alpha);
  }
};

class StripPainter {
 public:
  // Members are initialised in the order of their declaration below, and this matters twice:
  // pitch_ must precede pixels_per_mm_, which must precede hole_x_, and the draws from `random`
  // follow the same order, so moving a field changes the pictures. Without a code, code_ stays
  // zero in all rows.
  StripPainter(const Gauge& gauge, Stock stock, bool has_code, Random& random)
      : gauge_(gauge),
        is_negative_(stock == Stock::negative),
        pitch_(static_cast<float>(gauge.strip.height) / gauge.holes_per_frame),
        pixels_per_mm_(pitch_ / gauge.pitch),
        seed_(random.next()),
        hole_x_(gauge.hole_center * pixels_per_mm_ + random.uniform(-3, 3)),
        glow_(mix(Color{1, 0.42f, 0.16f}, Color{1, 0.62f, 0.36f}, random.uniform())),
        fog_(random.uniform(0.03f, 0.12f)),
        code_(gauge.strip.height) {
    if (has_code) print_code(random);
  }

  void paint_row(int y, std::uint8_t* pixels) const {
    // Noise taken round a circle meets itself at the frame line.
    const float turn = 2 * pi * y / gauge_.strip.height;
    const float fog =
        quantize(fog_ * smoothstep(-0.7f, 0.9f, noise(0.6f * std::cos(turn), 0.6f * std::sin(turn), seed_)), 0.006f);
    // The signed distance to the centre of the nearest hole, at most half a pitch either way.
    const float from_hole = std::remainder(y + 0.5f - (gauge_.on_frame_line ? 0 : pitch_ / 2), pitch_);
    // The quarter keeps the quotient clear of the point where rounding turns, whether centres lie
    // at whole or at half pitches. A hole on the frame line is number 0 at the top and
    // holes_per_frame at the bottom, and the remainder makes both 0, so its halves share one seed.
    const int hole = static_cast<int>(std::lround((y - from_hole) / pitch_ - 0.25f)) % gauge_.holes_per_frame;

    for (int x = 0; x < gauge_.strip.width; ++x, pixels += 4) {
      const float nearness = saturate(1 - x / (0.55f * gauge_.strip.width));
      Paint paint{glow_, fog * nearness * nearness * nearness};
      if (code_[y] > 0) {
        const float aside = std::abs(x - gauge_.print_center * pixels_per_mm_);
        paint.coat(glow_, code_[y] * smoothstep(code_half_width + 4, code_half_width - 4, aside));
      }
      // Seeds 16 apart leave room for the offsets 1 and 4 that paint_hole adds.
      paint_hole(paint, x + 0.5f - hole_x_, from_hole, seed_ + 16 * (hole + 1));
      pixels[0] = to_byte(paint.color.r * gauge_.brightness);
      pixels[1] = to_byte(paint.color.g * gauge_.brightness);
      pixels[2] = to_byte(paint.color.b * gauge_.brightness);
      pixels[3] = to_byte(paint.alpha);
    }
  }

 private:
  /// A bar code, and the dot that marks the frame it counts.
  void print_code(Random& random) {
    const float height = gauge_.strip.height, start = height * random.uniform(0.15f, 0.45f);
    const auto bar = [&](float from, float to) {
      for (int y = 0; y < height; ++y) {
        code_[y] += 0.42f * smoothstep(from - 2.5f, from + 2.5f, y) * smoothstep(to + 2.5f, to - 2.5f, y);
      }
    };
    // Bars and gaps are 7, 14 or 21 pixels long. Even the shortest gap exceeds the 5 rows that two
    // soft edges take up, so neighbouring bars do not add up.
    const auto some_modules = [&] { return 7.0f * (1 + random.next() % 3); };
    float y = start;
    while (y < start + 0.26f * height) {
      const float size = some_modules();
      bar(y, y + size);
      y += size + some_modules();
    }
    bar(y + 90, y + 90 + 2 * code_half_width);
  }

  float hole_distance(float x, float y) const {
    const float half_width = gauge_.hole_width * pixels_per_mm_ / 2;
    float half_height = gauge_.hole_height * pixels_per_mm_ / 2;
    if (is_negative_ && gauge_.barrel_negative) {
      half_height *= 1.854f / 1.981f;  // The two standard heights.
      // A circle as wide as the hole gives the round ends, and the half height cuts it flat above
      // and below.
      return rounded_box_distance(length(x, y) - half_width, std::abs(y) - half_height, 6);
    }
    return rounded_box_distance(std::abs(x) - half_width, std::abs(y) - half_height,
                                gauge_.corner_radius * pixels_per_mm_);
  }

  void paint_hole(Paint& paint, float x, float y, std::uint32_t seed) const {
    constexpr float rim_reach = 12;
    float distance = hole_distance(x, y);
    if (distance > glow_reach) return;
    // Beyond 12 pixels the edge has no visible effect: its ramp ends at 4, and the glint's bell
    // has fallen to about 0.0002 on the outer side. The deep inside can therefore be filled flat,
    // without any noise.
    if (distance < -rim_reach) {
      paint = {inside(distance), 1};
      return;
    }

    const float unevenness = quantize(smoothstep(-0.8f, 0.8f, noise(x / 170, y / 170, seed)), 0.05f);
    const float nearness = saturate(1 - distance / glow_reach);
    const float strength = is_negative_ ? mix(0.04f, 0.16f, unevenness) : mix(0.24f, 0.36f, unevenness);
    paint.coat(glow_, quantize(strength * nearness * nearness * nearness, 2 / 255.0f));
    if (distance > rim_reach) return;

    distance = quantize(distance + 0.9f * fractal_noise(x / 34, y / 34, seed + 1, 2), 0.5f);
    paint.coat(inside(distance), smoothstep(4, -4, distance));
    if (is_negative_) {
      const float glint =
          mix(0.12f, 0.8f, unevenness * unevenness) * (1 + quantize(0.35f * noise(x / 30, y / 30, seed + 4), 0.1f));
      // The glint goes on last, for it lies across the edge and would be hidden under the black of
      // the hole.
      paint.coat({1, 0.88f, 0.74f}, saturate(glint * bell((distance - 1.5f) / 3.6f)));
    }
  }

  Color inside(float distance) const {
    if (is_negative_) return {};
    return mix(Color{0.99f, 0.93f, 0.84f}, Color{0.98f, 0.97f, 0.95f}, smoothstep(0, -10, distance));
  }

  const Gauge& gauge_;
  bool is_negative_;
  float pitch_;
  float pixels_per_mm_;
  std::uint32_t seed_;
  float hole_x_;
  Color glow_;
  float fog_;  ///< Light that crept in at the side of the roll.
  std::vector<float> code_;
};

}  // namespace

void draw_strip(const std::filesystem::path& path, const Gauge& gauge, Stock stock, bool has_code, Random random) {
  const StripPainter painter(gauge, stock, has_code, random);
  write_png(path, gauge.strip.width, gauge.strip.height, Channels::rgba,
            [&](int y, std::uint8_t* pixels) { painter.paint_row(y, pixels); });
}

}  // namespace artwork

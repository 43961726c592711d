/*
 * Builds the headland from back to front. Lamps are placed first, because trees, houses and the
 * quay take their light from them; then come the dark hill, the terraces from the crest down, the
 * quay, and the glow of the lamps on top. One random stream feeds the whole village, so adding,
 * removing or reordering a draw changes what is painted after it. Mist goes over the finished
 * picture.
 */
#include <vector>

#include "artwork/drawing/noise.h"
#include "artwork/sample/scene.h"

// A wooded headland on the left of the lake, painted from its crest down to the water. Lengths are in pixels.

namespace artwork {
namespace {

constexpr float headland_end = 1250, church_x = 905;
constexpr Color dusk_light{0.035f, 0.05f, 0.09f};
constexpr Color tungsten{1, 0.44f, 0.12f};

// Apart from the noise, the hill falls to the right and reaches 0 at `headland_end`, as the edges
// of `smoothstep` are given in reverse. At x = 0 the first term is about 162 pixels; the second
// raises a 9-pixel bank within 120 pixels of the tip.
float hill_height(float x) {
  return 175 * smoothstep(headland_end, -250, x) * (1 + 0.2f * line_noise(x / 240, 400, 3)) +
         9 * smoothstep(headland_end, headland_end - 120, x);
}

/// How much of a pixel lies inside an edge that is `inside` pixels away.
float coverage(float inside) { return saturate(inside + 0.5f); }

class Village {
 public:
  explicit Village(Picture& picture) : picture_(picture) {}

  void paint() {
    place_lamps();
    picture_.within({0, 0, headland_end, horizon_row}, [&](float x, float y, Color& pixel) {
      pixel = mix(pixel, Color{0.004f, 0.006f, 0.009f}, coverage(hill_height(x) - (horizon_row - y)));
    });
    constexpr int terraces = 12;
    for (int terrace = terraces; terrace >= 0; --terrace) paint_terrace(static_cast<float>(terrace) / terraces);
    paint_quay();
    for (const Lamp& lamp : lamps_) shine(lamp);
    paint_far_lights();
  }

 private:
  struct Lamp {
    float x, y;
    Color light;
  };

  void place_lamps() {
    for (float x = 40; x < headland_end - 90; x += random_.uniform(55, 105)) {
      lamps_.push_back({x, horizon_row - random_.uniform(15, 18), tungsten * random_.uniform(0.6f, 1.4f)});
    }
    for (int i = 0; i < 16; ++i) {
      const float x = random_.uniform(60, 950), y = horizon_row - 22 - hill_height(x) * random_.uniform(0.05f, 0.6f);
      const Color color = random_.chance(0.25f) ? Color{0.6f, 0.8f, 0.75f} : tungsten;
      lamps_.push_back({x, y, color * random_.uniform(0.15f, 0.5f)});
    }
  }

  /// The church tower is floodlit.
  Color light_at(float x, float y) const {
    Color light =
        dusk_light + Color{1, 0.62f, 0.27f} * (0.55f * bell(length(x - church_x, 0.4f * (y - horizon_row + 48)) / 17));
    for (const Lamp& lamp : lamps_) {
      // With the root below this makes a power of 1.5, which fades with about the cube of the
      // distance yet stays finite at the lamp: a factor of 1.1 there, and about 0.39 at 16 pixels.
      const float falloff = 1 / (1 + ((x - lamp.x) * (x - lamp.x) + (y - lamp.y) * (y - lamp.y)) / 260);
      light += lamp.light * (1.1f * falloff * std::sqrt(falloff));
    }
    return light;
  }

  /// `level` is 0 at the water and 1 on the crest.
  void paint_terrace(float level) {
    // Level 1 ends 2 pixels under the crest: a hill of 106 puts the ground 104 above the horizon
    // row, and level 0.5 puts it at 54. The clamp holds it at 4 where the hill is lower than 6.
    const auto ground = [&](float x) { return horizon_row - 4 - level * std::max(hill_height(x) - 6, 0.0f); };
    const Color air = Color{0.004f, 0.0065f, 0.012f} * (0.3f + level);
    for (float x = 0; x < headland_end - 25; x += random_.uniform(3, level < 0.3f ? 60 : 14)) {
      const float foot = ground(x) + random_.uniform(0, 6);
      const float size = random_.uniform(20, 48) * mix(0.55f, 1.0f, smoothstep(headland_end, headland_end - 150, x));
      paint_tree(x, foot, size, random_.chance(0.35f + 0.8f * level), air);
    }
    if (level > 0.6f) return;
    for (float x = random_.uniform(0, 90); x < 1120 - 750 * level; x += random_.uniform(36, 75 + 330 * level)) {
      const float width = random_.uniform(20, 42) * (1 - 0.35f * level), height = random_.uniform(14, 27 - 16 * level);
      paint_house(x, ground(x), width, height, random_.uniform(7, 11), air);
    }
    // Of the thirteen terraces only number 1 passes, at 1 / 12 = 0.083, so the church is painted
    // once, its tower after the wider building.
    if (level > 0.05f && level < 0.1f) {
      paint_house(church_x - 33, ground(church_x), 50, 32, 15, air);
      paint_house(church_x, ground(church_x), 16, 74, 52, air);
    }
  }

  void paint_tree(float x, float foot, float height, bool is_conifer, Color air) {
    const std::uint32_t seed = random_.next();
    const Color albedo = Color{0.04f, 0.055f, 0.028f} * random_.uniform(0.5f, 1.3f);
    picture_.within({x - height / 2, foot - height - 2, height, height + 3}, [&](float px, float py, Color& pixel) {
      const float dx = px - x, drop = py - (foot - height);
      const float leaves = fractal_noise(dx / 4.5f, (drop - 0.5f * std::abs(dx)) / 2.6f, seed, 2, 0.8f);
      // The signed distance to the outline, in pixels. Before the noise, a conifer gains 0.21 on
      // either side for each pixel below its tip; the other kind is a disc, which for a height of
      // 30 has a radius of 9.9 and its centre 19.8 below the top.
      const float inside = is_conifer ? 0.21f * drop * (1 + 0.75f * leaves) - std::abs(dx)
                                      : 0.33f * height - length(dx, drop - 0.66f * height) + 3.5f * leaves;
      // Coverage is 0 from here outwards, so leaving early changes nothing and saves the walk
      // through the lamps in `light_at`.
      if (inside < -0.5f) return;
      pixel = mix(pixel, albedo * light_at(px, py) * std::max(1 + 1.5f * leaves, 0.1f) + air, coverage(inside));
    });
  }

  void paint_house(float x, float foot, float width, float height, float roof, Color air) {
    const std::uint32_t seed = random_.next();
    const Color plaster = mix(Color{0.2f, 0.13f, 0.09f}, Color{0.55f, 0.52f, 0.46f}, random_.uniform());
    // A roof taller than the house is wide comes to a point without a draw, so the tower takes one
    // number fewer from the stream.
    const bool shows_gable = roof > width || random_.chance(0.5f);
    const float half = width / 2, ridge = shows_gable ? 0 : 0.7f * half, corner = half * random_.uniform(0.2f, 0.9f);
    const cv::Rect2f area(x - half - 3, foot - height - roof - 2, width + 6, height + roof + 2);
    picture_.within(area, [&](float px, float py, Color& pixel) {
      const float dx = px - x, up = foot - py;
      const float stains = 1 + 0.3f * fractal_noise(px / 7, py / 5, seed, 2);
      // The height below the roof line, negative above it. The line climbs from eaves 2 pixels
      // outside the walls: with half = 15, roof = 10 and ridge = 0 it stands 5 above the wall at
      // |dx| = 8.5.
      const float under_roof = std::min(roof * (half + 2 - std::abs(dx)) / (half + 2 - ridge), roof) - (up - height);
      // The factor softens steep edges: the tower's line climbs 5.2 pixels a column, and 8 / 52
      // brings that down to 0.8.
      const float in_roof = coverage(under_roof * std::min(1.0f, half / roof)) * coverage(up - height + 1);
      const float in_wall = coverage(half - std::abs(dx)) * coverage(height - up);

      Color wall = plaster * light_at(px, py) *
                   (stains * (dx > corner ? 0.45f : 1) * mix(0.4f, 1.0f, smoothstep(0, 5, height - up)));
      wall = with_window(wall, dx + half, up, width, std::min(height, 30.0f), seed);
      pixel = mix(pixel, wall + air, in_wall);
      const bool is_gable = shows_gable && roof < width && under_roof > 2.5f;
      pixel =
          mix(pixel, (is_gable ? plaster * 0.45f : Color{0.13f, 0.13f, 0.14f}) * dusk_light * stains + air, in_roof);
    });
  }

  // Cells of about 7 by 8 pixels are stretched to fill the wall: a width of 20 gives two columns
  // of 10. The width must be at least 7, or the number of columns is 0.
  static Color with_window(Color wall, float x, float up, float width, float height, std::uint32_t seed) {
    const float across = width / std::floor(width / 7), storey = height / std::max(std::floor(height / 8), 1.0f);
    const int column = static_cast<int>(x / across), floor = static_cast<int>(up / storey);
    if (up > height) return wall;
    const float glass = coverage(1.3f - std::abs(x - (column + 0.5f) * across)) *
                        coverage(1.8f - std::abs(up - (floor + 0.5f) * storey));
    // A value up to 0.6 leaves the window dark. At 0.8 `lit` is 0.5, which is squared below, so
    // the room adds 3.5 * 0.25 = 0.875 of its colour.
    const float lit = smoothstep(0.6f, 1, grid_random(column, floor, seed));
    const Color room = mix(tungsten, Color{1, 0.72f, 0.4f}, grid_random(column, floor, seed + 1));
    return mix(wall, wall * 0.25f + room * (3.5f * lit * lit), glass);
  }

  void paint_quay() {
    picture_.within({0, horizon_row - 6, headland_end - 60, 6}, [&](float x, float y, Color& pixel) {
      const float stones = 1 + fractal_noise(x / 6, y / 2, 410, 2);
      const float wet = smoothstep(horizon_row, horizon_row - 4, y);
      pixel =
          mix(pixel, light_at(x, y) * (0.1f * stones * wet), coverage(y - horizon_row + 4 + noise(x / 30, 0.5f, 412)));
    });
  }

  void paint_far_lights() {
    for (int i = 0; i < 90; ++i) {
      const float x = random_.uniform(1480, picture_width);
      // The fourth power keeps most lights near the water: a draw of 0.5 adds at most 4.4 of the
      // possible 70 pixels.
      const float up = 3 + 70 * std::pow(random_.uniform(), 4.0f) * smoothstep(1500, 2100, x);
      const Color color = random_.chance(0.2f) ? Color{0.7f, 0.85f, 0.9f} : tungsten;
      const float strength = 0.006f + 0.1f * std::pow(random_.uniform(), 4.0f);
      // The draws for this light are already made, so leaving it out does not shift the lights
      // that follow.
      if (noise(x / 130, 0.5f, 420) > -0.1f) shine({x, horizon_row - up, color * strength}, 1.1f);
    }
  }

  void shine(const Lamp& lamp, float radius = 1.5f) {
    picture_.within({lamp.x - 7, lamp.y - 7, 14, 14}, [&](float x, float y, Color& pixel) {
      pixel += lamp.light * (60 * bell(length(x - lamp.x, y - lamp.y) / radius));
    });
  }

  Picture& picture_;
  Random random_{"village"};
  std::vector<Lamp> lamps_;
};

}  // namespace

void paint_village(Picture& distance) {
  Village(distance).paint();
  // Mist gathers on the water.
  distance.rows(horizon_row - 90, horizon_row, [](float x, float y, Color& pixel) {
    const float banks = smoothstep(-0.6f, 0.8f, fractal_noise(x / 380, y / 26, 430, 4));
    // Only 0.12 of the mist lies over most of the headland, which leaves the houses visible; it is
    // full from 100 pixels past the tip.
    const float far_shore = mix(0.12f, 1.0f, smoothstep(headland_end - 250, headland_end + 100, x));
    const Color mist =
        mix(Color{0.05f, 0.065f, 0.12f}, Color{0.3f, 0.19f, 0.2f}, bell((azimuth_of(x) - sunset_azimuth) / 0.17f));
    pixel = mix(pixel, mist, 0.55f * banks * far_shore * bell((horizon_row - y) / 30));
  });
}

}  // namespace artwork

/*
 * Draws three kinds of film damage into a tile, as light on black. Dust is either a noisy blob
 * with smaller crumbs or a short fibre; hairs use the same strand routine as the fibres with other
 * proportions; scratches are one main line with up to three fainter companions. Strands and lines
 * are built from many overlapping dabs, and since the tile keeps the brighter value for each
 * channel, overlaps do not add up. Shape and colour come from the Random passed in, so changing
 * the number or order of draws changes the marks that follow.
 */
#include "artwork/damage/marks.h"

namespace artwork {
namespace {

/// Dirt is never quite neutral in a scan.
Color off_white(Random& random, float spread) {
  return {1 - random.uniform(0, spread), 1 - random.uniform(0, 0.6f * spread), 1 - random.uniform(0, spread)};
}

void draw_speck(Tile& tile, float x, float y, float radius, Color color, Random& random) {
  const std::uint32_t seed = random.next();
  const float angle = random.uniform(0, pi), stretch = random.uniform(1, 1.6f);
  const float cosine = std::cos(angle), sine = std::sin(angle);
  const float blur = random.uniform(0.8f, 1.3f) + (random.chance(0.2f) ? 0.25f * radius : 0);
  tile.lighten(x, y, 2.6f * radius + blur, [&](float dx, float dy) {
    // Turns the offset into the speck's own axes, where the plain ellipse has length 1. Stretching
    // one axis and shrinking the other keeps the area: radius 10 and stretch 1.25 give half-axes
    // of 12.5 and 8.
    const float u = (cosine * dx + sine * dy) / (radius * stretch), v = (cosine * dy - sine * dx) * stretch / radius;
    // Roughly the distance in pixels from the ragged edge, negative inside. The noise pushes the
    // edge in and out.
    const float outside =
        radius * (length(u, v) - 1 + 0.62f * fractal_noise(0.8f * u + 0.4f, 0.6f * v, seed, 3, 0.55f));
    const float density = saturate(0.93f + 0.22f * noise(1.7f * u, 1.3f * v, seed + 8));
    return color * (density * smoothstep(blur, -blur, outside));
  });
}

struct Strand {
  float span;     ///< The share of the tile that it fills.
  float curl;     ///< In radians over its length.
  int kinkiness;  ///< Octaves in its curvature.
  float radius;   ///< At the root.
  float tip;      ///< The radius at the tip against that at the root.
  float patchiness;
};

// Works in two passes, because the scale that fits the strand to the tile is known only after its
// whole path has been walked. The first pass takes steps of length one and records the bounds; the
// second scales, centres and stamps.
void draw_strand(Tile& tile, const Strand& strand, Color color, Random& random) {
  struct Point {
    float x, y;
  };
  const std::uint32_t seed = random.next();
  const int steps = 8 * tile.width();
  const float bend = random.uniform(-0.6f, 0.6f), waves = random.uniform(1.2f, 3);
  std::vector<Point> points{{0, 0}};
  Point low{0, 0}, high{0, 0};
  float heading = random.uniform(0, 2 * pi);
  for (int i = 1; i < steps; ++i) {
    const float along = static_cast<float>(i) / steps;
    const float curvature = bend + 1.6f * line_noise(along * waves, seed, strand.kinkiness, 0.9f);
    // Dividing by the step count makes the total turn independent of the tile's size. The factor
    // grows from 0.5 to 1.5, so the tip curls about three times as tightly as the root.
    heading += strand.curl * curvature * (0.5f + along) / steps;
    const Point point{points.back().x + std::cos(heading), points.back().y + std::sin(heading)};
    points.push_back(point);
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }

  // Makes the longer side of the bounds fill the wanted share: a span of 0.5 on a tile of 128 with
  // bounds of 400 by 250 gives 64 / 400 = 0.16, which is also the spacing of the dabs in pixels.
  const float zoom = strand.span * tile.width() / std::max(high.x - low.x, high.y - low.y);
  for (int i = 0; i < steps; ++i) {
    const float along = static_cast<float>(i) / steps;
    const float radius =
        strand.radius * mix(1.0f, strand.tip, along * along) * mix(0.5f, 1.0f, smoothstep(0, 0.06f, along));
    // Where the strand lifts off the film it is out of focus: wider and fainter.
    const float lift = strand.patchiness * smoothstep(-0.1f, 0.8f, line_noise(along * 4, seed + 8, 3, 0.7f));
    tile.dab(tile.width() / 2.0f + zoom * (points[i].x - (low.x + high.x) / 2),
             tile.height() / 2.0f + zoom * (points[i].y - (low.y + high.y) / 2), radius * (1 + 0.5f * lift),
             color * (1 - lift));
  }
}

void draw_line(Tile& tile, float x, float slant, float radius, Color color, Random& random) {
  const std::uint32_t seed = random.next();
  const float height = tile.height(), from = height * random.uniform(0.01f, 0.2f);
  const float to = height * random.uniform(0.8f, 0.99f), gaps = random.uniform(-0.55f, -0.1f);
  for (float y = from; y < to; y += 0.5f) {
    // Fades in over 12% of the height and out over 25%. The second pair of edges is reversed, so
    // it falls as y grows.
    const float ends = smoothstep(from, from + 0.12f * height, y) * smoothstep(to, to - 0.25f * height, y);
    // The line breaks where the noise drops below the threshold. At a gaps value of -0.55 that
    // takes noise under -0.67, so breaks are rare; at -0.1 they are common.
    const float contact = smoothstep(gaps - 0.12f, gaps + 0.25f, line_noise(y / 70, seed, 4, 0.62f));
    // Seeds are spaced by 8 because fractal_noise() uses one consecutive seed per octave, and
    // closer ones would repeat the same grids.
    const float depth = ends * contact * saturate(0.8f + 0.35f * line_noise(y / 9, seed + 8, 2));
    const float wander = 0.012f * tile.width() * line_noise(y / 300, seed + 16, 2) + 0.3f * noise(y / 11, 0.5f, seed);
    // The deepest stretches go through all the layers, and are white.
    tile.dab(x + slant * (y - height / 2) + wander, y, radius * mix(0.45f, 1.0f, depth),
             mix(color, Color{1, 1, 1}, 0.6f * depth * depth) * depth);
  }
}

}  // namespace

void draw_dust(Tile& tile, Random& random) {
  const float size = tile.width(), center = size / 2;
  const Color color = off_white(random, 0.09f) * random.uniform(0.7f, 1);
  // A tile of 16 has no room for a fibre and gets a speck.
  if (size > 16 && random.chance(0.27f)) {
    const Strand fibre{random.uniform(0.25f, 0.55f),
                       random.uniform(2.5f, 6),
                       4,
                       0.5f + size * random.uniform(0.003f, 0.008f),
                       0.6f,
                       0.5f};
    draw_strand(tile, fibre, color, random);
    return;
  }

  // Grows more slowly than the tile: before the random factor, about 2.3 pixels at size 16 and 8.5
  // at 128.
  const float radius = 0.42f * std::pow(size, 0.62f) * random.uniform(0.55f, 1.15f);
  draw_speck(tile, center, center, radius, color, random);
  // The count is cut to a whole number, so a tile of 16 gets no crumbs, one of 64 up to 2 and one
  // of 128 up to 5.
  for (int crumbs = static_cast<int>(random.uniform(0, size / 24)); crumbs > 0; --crumbs) {
    const float x = size * random.uniform(0.12f, 0.88f), y = size * random.uniform(0.12f, 0.88f);
    const float share = random.uniform(0.12f, 0.32f);
    draw_speck(tile, x, y, radius * share, color * random.uniform(0.4f, 0.9f), random);
  }
}

void draw_hair(Tile& tile, Random& random) {
  const Strand hair{random.uniform(0.55f, 0.86f),
                    random.uniform(4, 12),
                    2,
                    (0.6f + tile.width() / 400.0f) * random.uniform(0.8f, 1.2f),
                    0.2f,
                    0.45f};
  const Color tint = off_white(random, 0.09f);
  draw_strand(tile, hair, tint * random.uniform(0.75f, 1), random);
}

void draw_scratch(Tile& tile, Random& random) {
  constexpr Color layers[] = {{0.55f, 1, 0.72f}, {0.55f, 0.85f, 1}, {0.62f, 0.7f, 1}, {1, 0.92f, 0.6f}};
  const Color color = layers[random.next() % std::size(layers)];
  const float width = tile.width(), x = width * random.uniform(0.4f, 0.6f), slant = random.uniform(-0.02f, 0.02f);
  draw_line(tile, x, slant, random.uniform(0.8f, 1.3f) + width / 300, color, random);
  // From 0 to 3 companions, which share the main line's slant and so run parallel to it.
  for (int companions = random.next() % 4; companions > 0; --companions) {
    const float aside = width * random.uniform(-0.22f, 0.22f), radius = random.uniform(0.6f, 1.1f);
    draw_line(tile, x + aside, slant, radius, color * random.uniform(0.35f, 0.7f), random);
  }
}

}  // namespace artwork

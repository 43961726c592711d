/*
 * Builds a jetty out of boxes aligned with the axes and finds the colour that a ray sees on it.
 * The constructor fills the list of boxes and the list of lantern flames, and tracing changes
 * neither. A ray is first tried against one box around the whole jetty, then against each part,
 * and the nearest hit is shaded. Lantern glass shines by itself, while other materials are lit by
 * the sky and by the flames, without shadows.
 */
#include "artwork/sample/jetty.h"

#include "artwork/drawing/noise.h"

namespace artwork {
namespace {

constexpr float left = 2.3f, right = 4.1f, start = 3, end = 21, deck = 0.5f;
constexpr float plank_width = 0.24f, flame_height = deck + 2.25f, lantern_half_width = 0.085f;
constexpr Color flame{1, 0.5f, 0.17f};

/// Dusty panes between iron bars, and the bulb behind them. `offset` is from the middle of the lantern.
Color lantern_glass(Vector offset, Vector ray) {
  // On a side pane one of the two offsets is the full half width, so the smaller one passes this
  // limit just within 13 mm of an upright corner, where the bar is.
  if (std::min(std::abs(offset.x), std::abs(offset.z)) > lantern_half_width - 0.013f) return flame * 0.02f;
  // The shortest way from the bulb to the line of the ray. It holds for a ray of length 1, which
  // is why shade passes the direction as a unit vector.
  const Vector miss = offset - ray * dot(offset, ray);
  const float from_bulb = std::sqrt(dot(miss, miss));
  return flame * (0.3f + 1.5f * bell(from_bulb / 0.085f) + 130 * bell(from_bulb / 0.02f));
}

}  // namespace

// The bounds must enclose all boxes added below, since trace gives up on a ray that misses them. A
// part that stuck out would be cut off.
Jetty::Jetty() : bounds_{{left - 0.3f, 0, start}, {right + 0.4f, flame_height + 0.4f, end + 0.3f}} {
  Random random("jetty");
  boxes_.push_back({{left, deck - 0.05f, start}, {right, deck, end}, Material::planks});
  boxes_.push_back({{left + 0.06f, deck - 0.2f, start}, {right - 0.06f, deck - 0.05f, end}, Material::beam});
  // Six pairs of piles, at z = 20.9, 18.15 and so on down to 7.15. The next would stand at 4.4,
  // short of the limit of 5.
  for (float z = end - 0.1f; z > start + 2; z -= 2.75f) {
    for (const float x : {left - 0.03f, right + 0.03f}) {
      add_upright(x, z, random.uniform(0.055f, 0.07f), 0, deck + random.uniform(0.3f, 0.45f), Material::pile);
    }
  }
  add_lantern(right - 0.12f, end - 0.4f);
  add_lantern(right - 0.12f, end - 8.7f);
}

void Jetty::add_upright(float x, float z, float half_width, float from, float to, Material material) {
  boxes_.push_back({{x - half_width, from, z - half_width}, {x + half_width, to, z + half_width}, material});
}

void Jetty::add_lantern(float x, float z) {
  lanterns_.push_back({x, flame_height, z});
  add_upright(x, z, 0.036f, deck, deck + 0.6f, Material::iron);
  add_upright(x, z, 0.02f, deck, flame_height, Material::iron);
  add_upright(x, z, 0.045f, flame_height - 0.18f, flame_height - 0.14f, Material::iron);
  add_upright(x, z, lantern_half_width, flame_height - 0.14f, flame_height - 0.12f, Material::iron);
  // The glass must stay centred on flame_height: shade measures from the centre of the box, and
  // lantern_glass takes that point for the bulb.
  add_upright(x, z, lantern_half_width, flame_height - 0.12f, flame_height + 0.12f, Material::glass);
  for (int tier = 0; tier < 8; ++tier) {
    const float base = flame_height + 0.12f + 0.012f * tier;
    add_upright(x, z, 0.12f - 0.015f * tier, base, base + 0.012f, Material::iron);
  }
}

// Keeps the farthest entry and the nearest exit over the three axes, and misses once the exit
// comes first. From (0, 1.9, 0) along (0.2, -0.1, 1), the planks are entered at 11.5 in x, 14 in y
// and 3 in z, so the ray hits their top at 14, with the normal up. An origin inside the box counts
// as a hit at 0 with a zero normal, which suffices for the test of the bounds.
std::optional<Jetty::Hit> Jetty::intersect(const Box& box, Vector origin, Vector direction) {
  Hit entry{0, {}};
  float exit = INFINITY;
  for (const auto axis : {&Vector::x, &Vector::y, &Vector::z}) {
    const float a = (box.low.*axis - origin.*axis) / direction.*axis,
                b = (box.high.*axis - origin.*axis) / direction.*axis;
    if (std::min(a, b) > entry.distance) {
      entry = {std::min(a, b), {}};
      entry.normal.*axis = a < b ? -1 : 1;
    }
    exit = std::min(exit, std::max(a, b));
    if (exit < entry.distance) return std::nullopt;
  }
  return entry;
}

std::optional<Color> Jetty::trace(Vector origin, Vector direction) const {
  if (!intersect(bounds_, origin, direction)) return std::nullopt;
  std::optional<Hit> nearest;
  const Box* met = nullptr;
  for (const Box& box : boxes_) {
    const auto hit = intersect(box, origin, direction);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = hit;
      met = &box;
    }
  }
  if (!nearest) return std::nullopt;
  return shade(*met, origin + direction * nearest->distance, nearest->normal, direction);
}

Color Jetty::shade(const Box& box, Vector point, Vector normal, Vector direction) const {
  const Material material = box.material;
  const Vector offset = point - (box.low + box.high) * 0.5f;
  if (material == Material::glass) return lantern_glass(offset, direction.unit());
  // A pile is lit as if it were round.
  if (material == Material::pile && normal.y == 0) normal = Vector{offset.x, 0, offset.z}.unit();

  Color albedo{0.02f, 0.02f, 0.02f};
  float sheen = 0;
  if (material == Material::planks) {
    // The planks lie across the jetty. At z = 5 the quotient is 20.83, so this is plank 20, at
    // 0.83 of its width. Cutting off the fraction is right because the deck lies at positive z.
    const int plank = static_cast<int>(point.z / plank_width);
    const float within = point.z / plank_width - plank, age = grid_random(plank, 0, 500);
    const float grain = fractal_noise(2.2f * point.x + 40 * age, 42 * point.z, 510, 4, 0.75f);
    const float solid = smoothstep(0.04f, 0.14f + 0.1f * grid_random(plank, 1, 500), within);
    const float damp = smoothstep(-0.4f, 0.6f, fractal_noise(1.7f * point.x, 0.9f * point.z, 520, 4, 0.65f));
    albedo = mix(Color{0.13f, 0.095f, 0.07f}, Color{0.33f, 0.29f, 0.26f}, age) *
             (solid * saturate(0.8f + 0.5f * grain) * (1 - 0.5f * damp));
    sheen = normal.y * solid * saturate(0.7f + 0.6f * grain) * mix(0.02f, 0.1f, damp);
  } else if (material != Material::iron) {
    const float grain = fractal_noise(38 * (point.x + point.z), 3.5f * point.y, 530, 4, 0.7f);
    albedo = Color{0.2f, 0.155f, 0.115f} * (saturate(0.7f + 0.6f * grain) * smoothstep(-0.1f, 0.7f, point.y));
  }

  Color light = Color{0.06f, 0.08f, 0.14f} * (0.6f + 0.4f * normal.y);
  for (const Vector lantern : lanterns_) {
    const Vector way = lantern - point;
    // The 0.06 leaves a little light on faces that are turned slightly away, and the 0.2 keeps the
    // division finite close to the flame. A face turned to a lantern 1 m away gets 5.5 / 1.2,
    // about 4.6 times the flame's colour.
    light += flame * (5.5f * saturate(0.06f + dot(normal, way.unit())) / (dot(way, way) + 0.2f));
  }
  return albedo * light + clear_sky(direction.x / direction.z, std::abs(direction.y / direction.z)) * sheen;
}

}  // namespace artwork

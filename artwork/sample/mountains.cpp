/*
 * Paints a mountain range over a sky that is already in the picture, working on one column at a
 * time. For a column, march walks outwards over the ground and notes how far off each ray from the
 * horizon upwards meets it, and shade then colours those points. Both use the same ground_height,
 * but march takes 8 octaves and shade 10, so the finest relief shows in the light and not in the
 * outline. Columns share no pixels, so they can be painted in parallel.
 */
#include <vector>

#include "artwork/drawing/noise.h"
#include "artwork/drawing/program.h"
#include "artwork/sample/scene.h"

// Lengths are in kilometres.

namespace artwork {
namespace {

constexpr float nearest = 2.2f, farthest = 24;

/// Sharp crests, with their detail gathered on the high ground.
float ridges(float x, float z, int octaves) {
  float sum = 0, weight = 0.55f, above = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    const float crest = 1 - std::abs(noise(x, z, 207 + octave));
    sum += weight * above * crest * crest;
    above = mix(0.35f, 1.0f, crest * crest * above);
    weight *= 0.49f;
    // Turns the plane by about 37 degrees and scales it by about 2.03, so the next octave is finer
    // and not aligned with this one. The old x is still needed for z, hence the temporary.
    const float turned = 1.62f * x - 1.22f * z;
    z = 1.22f * x + 1.62f * z + 3.1f;
    x = turned;
  }
  return sum;
}

/// A valley that winds towards the sunset, and a range that closes it.
float ground_height(float x, float z, int octaves) {
  const float aside = std::abs(x - sunset_azimuth * z - 0.55f * std::sin(0.85f * z));
  const float flanks = smoothstep(0, 3.6f, aside) * 2.0f * smoothstep(1.4f, 9, z) +
                       0.2f * smoothstep(0.1f, 0.9f, aside) * smoothstep(nearest, 3.4f, z);
  const float rise = std::max(flanks, 1.5f * smoothstep(11, 19, z));
  // The ground starts at height 0 at `nearest`, which agrees with the elevation of 0 from which
  // march sets out.
  return rise * smoothstep(nearest, 3, z) * (0.12f + ridges(0.3f * x, 0.3f * z, octaves));
}

Color shade(float azimuth, float elevation, float z) {
  constexpr int octaves = 10;
  // The step for the slopes grows with the distance, as does the ground that a pixel covers, so
  // far slopes do not turn to grain.
  const float x = azimuth * z, step = 0.0006f * z, height = ground_height(x, z, octaves);
  const Vector normal =
      Vector{height - ground_height(x + step, z, octaves), step, height - ground_height(x, z + step, octaves)}.unit();

  const float patches = fractal_noise(5 * x, 5 * z + 4 * height, 300, 5, 0.7f);
  const float forest = smoothstep(0.8f, 0.55f, height + 0.2f * patches);
  const float snow = smoothstep(0.85f, 1.15f, height + 0.2f * patches + 0.7f * (normal.y - 0.7f)) *
                     smoothstep(0.38f, 0.62f, normal.y + 0.1f * patches);
  const Color trees = Color{0.035f, 0.05f, 0.035f} * (1 + 0.9f * noise(110 * x, 130 * elevation * z, 310));
  const float strata = fractal_noise(4 * x + 3 * z, 22 * height + 5 * x, 320, 4, 0.75f);
  const Color rock = Color{0.085f, 0.085f, 0.09f} * saturate(0.8f + 0.55f * strata);
  const Color albedo = mix(mix(rock, trees, forest), Color{0.8f, 0.8f, 0.82f}, snow);

  const Vector to_glow = Vector{azimuth < sunset_azimuth ? 0.8f : -0.8f, 0.2f, 0.5f}.unit();
  const Color light = Color{0.085f, 0.125f, 0.24f} * (0.35f + 0.65f * normal.y * normal.y) +
                      Color{0.8f, 0.3f, 0.2f} * (saturate(dot(normal, to_glow)) * smoothstep(0.2f, 1.6f, height));

  // The air is thickest low down, and glows towards the sunset.
  const float haze = 1 - std::exp(-z * (0.026f + 0.055f * std::exp(-height / 0.3f)));
  const Color air = Color{0.055f, 0.08f, 0.16f} +
                    Color{0.62f, 0.24f, 0.1f} * (smoothstep(2, 22, z) * bell((azimuth - sunset_azimuth) / 0.3f));
  // At 10 km the haze takes about 56 per cent of the colour at height 0, but about 23 per cent at
  // height 1.5.
  return mix(albedo * light, air, haze);
}

/// For each of `count` rays from the horizon upwards, how far off it meets the ground. It ends at the skyline.
std::vector<float> march(float azimuth, float elevation_step) {
  std::vector<float> depths;
  float last_z = nearest, last_elevation = 0;
  // Steps grow with the distance, from about 4 m at the near end to almost 50 m at the far one.
  for (float z = nearest; z < farthest; z *= 1.002f) {
    const float elevation = ground_height(azimuth * z, z, 8) / z;
    // The number of depths found so far is also the index of the next ray. Ground that rises no
    // higher than what stands before it adds nothing, so nearer crests hide it.
    for (float ray = (depths.size() + 0.5f) * elevation_step; ray < elevation; ray += elevation_step) {
      // Rays below last_elevation already have their depth, so this one lies between the two
      // elevations and the divisor is above zero.
      depths.push_back(mix(last_z, z, saturate((ray - last_elevation) / (elevation - last_elevation))));
    }
    last_z = z;
    last_elevation = elevation;
  }
  return depths;
}

}  // namespace

void paint_mountains(Picture& distance) {
  constexpr int rays_per_pixel = 3;
  constexpr float elevation_step = 1 / (focal_length * rays_per_pixel);
  parallel_for(picture_width, [&](int x) {
    const float azimuth = azimuth_of(x + 0.5f);
    const std::vector<float> depths = march(azimuth, elevation_step);
    const int rays = std::min(static_cast<int>(depths.size()), horizon_row * rays_per_pixel);
    for (int first = 0; first < rays; first += rays_per_pixel) {
      Color& pixel = distance.at(x, horizon_row - 1 - first / rays_per_pixel);
      // The sky is copied first because the pixel changes with each ray. At the skyline, one ray
      // out of three that meets the ground leaves two thirds of the sky.
      const Color sky = pixel;
      for (int ray = first; ray < std::min(first + rays_per_pixel, rays); ++ray) {
        pixel += (shade(azimuth, ray * elevation_step, depths[ray]) - sky) * (1.0f / rays_per_pixel);
      }
    }
  });
}

}  // namespace artwork

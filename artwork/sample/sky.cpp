#include "artwork/drawing/noise.h"
#include "artwork/sample/scene.h"

namespace artwork {
namespace {

/// 1 where the sun has set, and falling to 0 away from there.
float afterglow(float azimuth, float elevation) {
  return std::exp(-length((azimuth - sunset_azimuth) / 0.5f, elevation / 0.24f));
}

/// A deck of broken cloud, over the plane that it floats in.
float cloud_thickness(float u, float v, int octaves) {
  const float swirl = 0.3f * noise(0.9f * u, 0.9f * v, 31);
  const float banks = fractal_noise(0.42f * u + 3.3f, 0.8f * v + 0.2f * u, 40, 2);
  return 0.62f * banks + 0.5f * fractal_noise(1.9f * u + swirl, 2.3f * v - swirl, 50, octaves, 0.58f);
}

Color with_cirrus(Color sky, float u, float v, float glow) {
  const float sweep = 0.5f * fractal_noise(0.6f * u, 0.6f * v, 70, 3);
  const float veil = fractal_noise(0.7f * (u + 0.6f * v), 3.4f * (v - 0.5f * u + sweep), 80, 6, 0.62f);
  const Color light = mix(Color{0.26f, 0.2f, 0.3f}, Color{1.9f, 1.05f, 0.55f}, smoothstep(0.12f, 0.8f, glow));
  return mix(sky, light, 0.4f * smoothstep(-0.1f, 1, veil));
}

Color with_clouds(Color sky, float u, float v, float glow, float cover) {
  const float thickness = cloud_thickness(u, v, 7) + cover;
  if (thickness <= 0) return sky;

  // The light comes from under the far horizon, and catches what thins out towards it.
  const float towards_sun = cloud_thickness(u + 0.03f * (sunset_azimuth * v - u), v + 0.085f, 5) + cover;
  const float lit = smoothstep(-0.22f, 0.3f, thickness - towards_sun) * std::exp(-2.1f * thickness);
  const Color shade = mix(Color{0.04f, 0.05f, 0.1f}, Color{0.3f, 0.16f, 0.19f}, smoothstep(0.08f, 0.7f, glow));
  const Color fire = mix(Color{0.56f, 0.19f, 0.14f}, Color{2.6f, 0.95f, 0.26f}, smoothstep(0.2f, 0.75f, glow));
  return mix(sky, shade + fire * (lit * smoothstep(0, 0.3f, glow) * 1.35f), 0.94f * smoothstep(0, 0.3f, thickness));
}

}  // namespace

Color clear_sky(float azimuth, float elevation) {
  const float aside = bell((azimuth - sunset_azimuth) / 0.5f), core = bell((azimuth - sunset_azimuth) / 0.2f);
  const Color blue = mix(Color{0.2f, 0.33f, 0.46f}, Color{0.025f, 0.075f, 0.22f}, smoothstep(0.05f, 0.5f, elevation));
  return blue * (mix(0.62f, 1.0f, aside) * mix(0.45f, 1.0f, smoothstep(0.02f, 0.2f, elevation))) +
         Color{1.75f, 0.66f, 0.17f} * (mix(0.25f, 1.0f, aside) * bell(elevation / 0.165f)) +
         Color{1.3f, 0.85f, 0.3f} * (core * bell(elevation / 0.12f));
}

void paint_sky(Picture& distance) {
  distance.rows(0, horizon_row, [](float x, float y, Color& color) {
    const float azimuth = azimuth_of(x), elevation = elevation_of(y), glow = afterglow(azimuth, elevation);
    // The curve of the earth keeps the clouds at the horizon from being endlessly far.
    const float v = 1 / (elevation + 0.07f), u = azimuth * v;
    const float cover = mix(-0.3f, 0.03f, smoothstep(0.03f, 0.2f, elevation));
    color = with_clouds(with_cirrus(clear_sky(azimuth, elevation), u, v, glow), u, v, glow, cover);
  });
}

}  // namespace artwork

/*
 * Adds the water and the jetty to a finished picture of the distance. Each pixel averages six
 * rays, and a ray shows the jetty if it meets it, else the distance above the horizon or the water
 * below it. The water bends the ray upwards by its waves and looks again, first at the jetty and
 * then at blurred copies of the distance, which are made once in the constructor. The distance
 * itself is held by reference, so it must outlive the Lake.
 */
#include "artwork/drawing/noise.h"
#include "artwork/sample/jetty.h"
#include "artwork/sample/scene.h"

namespace artwork {
namespace {

constexpr Vector camera{0, 1.9f, 0};

class Lake {
 public:
  explicit Lake(const Picture& distance)
      : distance_(distance), calm_(distance.blurred(1, 3.5f)), ruffled_(distance.blurred(2.2f, 26)) {}

  Color pixel(float x, float y) const {
    constexpr int rays = 6;
    Color sum;
    for (int ray = 0; ray < rays; ++ray) {
      // Spread evenly down the pixel, and by the golden ratio across it.
      const float across = std::fmod(0.3f + 0.618f * ray, 1.0f) - 0.5f, down = (ray + 0.5f) / rays - 0.5f;
      const Vector direction{azimuth_of(x + across), elevation_of(y + down), 1};
      const auto jetty = jetty_.trace(camera, direction);
      sum += jetty ? *jetty : y < horizon_row ? distance_.sample(x, y) : water(direction, down);
    }
    return sum * (1.0f / rays);
  }

 private:
  /// `scatter`, from -0.5 to 0.5, stands for the ripples that are too fine to draw.
  Color water(Vector direction, float scatter) const {
    // Needs a ray that points down. With direction.y at -0.1 the water is met 19 m off, since z is
    // 1 in the direction.
    const Vector point = camera + direction * (camera.y / -direction.y);
    // Waves too far off to be seen one by one only draw the reflections out.
    const auto waves = [&](float size, std::uint32_t seed) {
      // Waves of size 1 show fully up to 22 m and are gone at 75 m. For size 9 both limits are
      // three times as far.
      const float visible = smoothstep(75 * std::sqrt(size), 22 * std::sqrt(size), point.z);
      return visible > 0 ? visible * noise((0.42f * point.x + 0.1f * point.z) / size, point.z / size, seed) : 0;
    };
    const float breeze = smoothstep(
        -0.35f, 0.65f, fractal_noise(0.9f * direction.x * (1 + 3 / point.z), 2.2f * std::log(point.z), 600, 4, 0.6f));
    const float tilt = 0.0016f * waves(9, 601) + 0.004f * waves(2.2f, 602) + 0.0062f * waves(0.62f, 603) +
                       mix(0.003f, 0.007f, breeze) * waves(0.2f, 604);
    const float sway = 0.002f * waves(0.5f, 605) + 0.0016f * waves(0.17f, 607) + 0.001f * waves(3, 606);

    // Tilting a mirror turns the reflection by twice the angle. The absolute value folds a ray
    // that would go under the water back above the horizon.
    const Vector mirrored{direction.x + sway, std::abs(2 * tilt - direction.y), 1};
    const float x = picture_width / 2.0f + mirrored.x * focal_length, y = horizon_row - mirrored.y * focal_length;
    const float roughness = mix(0.3f, 0.95f, std::max(breeze, smoothstep(15, 90, point.z) * 0.75f));
    // The jetty is near, so its reflection is traced from the point on the water. The distance is
    // looked up by direction alone.
    const Color reflection = jetty_.trace(point, mirrored + Vector{0, 0.009f * scatter, 0})
                                 .value_or(mix(calm_.sample(x, y), ruffled_.sample(x, y), roughness));

    const float grazing = 1 - saturate(3 * tilt - direction.y), fresnel = 0.02f + 0.86f * std::pow(grazing, 3.6f);
    // Far off, the breeze shows as bands of the sky overhead.
    const float bands = 0.1f * breeze * smoothstep(25, 130, point.z);
    return mix(reflection, clear_sky(direction.x, 0.22f), bands) * fresnel + Color{0.001f, 0.003f, 0.005f};
  }

  const Picture& distance_;
  Picture calm_, ruffled_;
  Jetty jetty_;
};

}  // namespace

Picture add_lake_and_jetty(const Picture& distance) {
  const Lake lake(distance);
  Picture picture(picture_width, picture_height);
  picture.rows(0, picture_height, [&](float x, float y, Color& color) { color = lake.pixel(x, y); });
  return picture;
}

}  // namespace artwork

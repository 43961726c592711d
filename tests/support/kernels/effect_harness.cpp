#include "support/kernels/effect_harness.h"

#include <algorithm>
#include <cmath>

namespace velantor::test {
namespace {

Rgb with_luma(const Rgb& color, double luma) {
  Rgb rgb = color + (luma - luma_601(color));
  const double low = rgb.min(), high = rgb.max();
  if (high - low < 1e-9) return clamped(rgb);
  if (low < 0) rgb = luma + (rgb - luma) * luma / (luma - low);
  if (high > 1) rgb = luma + (rgb - luma) * (1 - luma) / (high - luma);
  return rgb;
}

}  // namespace

Rgb clamped(const Rgb& rgb) {
  return rgb.apply([](double value) { return std::clamp(value, 0.0, 1.0); });
}

Rgb mixed(const Rgb& from, const Rgb& to, double share) { return from + (to - from) * share; }

double luma_601(const Rgb& rgb) { return (rgb * Rgb{0.299, 0.587, 0.114}).sum(); }

double luma_709(const Rgb& rgb) { return (rgb * Rgb{0.2125, 0.7154, 0.0721}).sum(); }

double bell(double x, double center, double width) { return std::exp(-0.5 * std::pow((x - center) / width, 2)); }

double smooth_step(double low, double high, double x) {
  const double t = std::clamp((x - low) / (high - low), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double srgb_to_linear(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double linear_to_srgb(double value) {
  return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

Rgb blended(const Rgb& base, const Rgb& overlay, int mode, double opacity) {
  const Rgb inner = mode == VLTR_Luminosity ? mixed(base, with_luma(base, luma_601(overlay)), opacity)
                    : mode == VLTR_Color    ? mixed(base, with_luma(overlay, luma_601(base)), opacity)
                                            : clamped(mixed(base, overlay, opacity));
  return mixed(base, inner, std::clamp(opacity, 0.0, 1.0));
}

const Image& color_grid() {
  static const Image grid = [] {
    std::vector<Pixel> pixels{{1.2f, 1.1f, 1.05f, 1}, {1.3f, 0.5f, 0.2f, 1}, {-0.1f, 0.4f, 0.6f, 1}};
    const float levels[] = {0, 0.004f, 0.06f, 0.25f, 0.49f, 0.7f, 0.9f, 0.996f, 1};
    for (const float red : levels) {
      for (const float green : levels) {
        for (const float blue : levels) pixels.push_back({red, green, blue, 1});
      }
    }
    return Image::row(pixels);
  }();
  return grid;
}

Image map_colors(const Image& image, const std::function<Rgb(const Rgb&)>& reference) {
  return image.map([&](Pixel pixel) {
    std::ranges::copy(reference({pixel[0], pixel[1], pixel[2]}), pixel.begin());
    return pixel;
  });
}

void expect_reference(EffectKernel& effect, const Reference& reference, const std::vector<Setting>& settings) {
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    State state;
    setting.apply(state);
    effect.set_options(state);

    const Image expected = map_colors(color_grid(), [&](const Rgb& rgb) { return reference(state, rgb); });
    EXPECT_TRUE(near(run_in_place(effect, color_grid()), expected, quarter_level));
    EXPECT_TRUE(!effect.is_identity() || near(color_grid(), expected, quarter_level));
    EXPECT_TRUE(!effect.only_clamps() || near(map_colors(color_grid(), clamped), expected, quarter_level));
  }
}

}  // namespace velantor::test

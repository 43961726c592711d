/*
 * Does colour arithmetic on three-component vectors in double precision. The sRGB curves and the
 * matrix product carry the way to Lab and back, and the luma functions carry the blend modes.
 * Values outside 0 to 1 pass through unless a function clamps them, as lab_to_rgb does at its end.
 */
#include "support/kernels/reference_colors.h"

#include <algorithm>
#include <cmath>

#include "gpu/modes.h"

namespace velantor::test {
namespace {

// Equals the row sums of the matrix in rgb_to_lab up to rounding, so white comes out with
// lightness 100 and almost no colour.
const Rgb daylight{0.95047, 1, 1.08883};

Rgb with_luma(const Rgb& color, double luma) {
  // The luma weights add up to 1, so adding the same amount to all channels reaches the wanted
  // luma exactly.
  Rgb rgb = color + (luma - luma_601(color));
  const double low = rgb.min(), high = rgb.max();
  // In a grey all channels equal the luma, and the divisors below would be near zero.
  if (high - low < 1e-9) return clamped(rgb);
  // Shrinks the distance to the luma until the lowest channel is 0: with luma 0.3 and low -0.1 the
  // factor is 0.3 / 0.4 = 0.75.
  if (low < 0) rgb = luma + (rgb - luma) * luma / (luma - low);
  if (high > 1) rgb = luma + (rgb - luma) * (1 - luma) / (high - luma);
  return rgb;
}

}  // namespace

Rgb times(const Rgb& row0, const Rgb& row1, const Rgb& row2, const Rgb& v) {
  return {(row0 * v).sum(), (row1 * v).sum(), (row2 * v).sum()};
}

Rgb clamped(const Rgb& rgb) {
  return rgb.apply([](double value) { return std::clamp(value, 0.0, 1.0); });
}

Rgb mixed(const Rgb& from, const Rgb& to, double share) { return from + (to - from) * share; }

double luma_601(const Rgb& rgb) { return (rgb * Rgb{0.299, 0.587, 0.114}).sum(); }

double luma_709(const Rgb& rgb) { return (rgb * Rgb{0.2125, 0.7154, 0.0721}).sum(); }

double bell(double x, double center, double width) { return std::exp(-0.5 * std::pow((x - center) / width, 2)); }

// The two ends must differ, because their distance is the divisor.
double smooth_step(double low, double high, double x) {
  const double t = std::clamp((x - low) / (high - low), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double srgb_to_linear(double value) {
  // Negative values take the linear branch, which keeps them away from pow and its NaN.
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double linear_to_srgb(double value) {
  return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

Rgb blended(const Rgb& base, const Rgb& overlay, int mode, double opacity) {
  const Rgb inner = mode == VLTR_Luminosity ? mixed(base, with_luma(base, luma_601(overlay)), opacity)
                    : mode == VLTR_Color    ? mixed(base, with_luma(overlay, luma_601(base)), opacity)
                                            : clamped(mixed(base, overlay, opacity));
  // Opacity counts twice in the normal mode: white over black at 0.5 gives 0.5 inside and 0.25
  // here. Above 1 the inner mix extrapolates while this one stops at 1.
  return mixed(base, inner, std::clamp(opacity, 0.0, 1.0));
}

Rgb rgb_to_lab(const Rgb& rgb) {
  const Rgb xyz =
      times({0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}, rgb.apply(srgb_to_linear));
  const Rgb f =
      Rgb(xyz / daylight).apply([](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; });
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Rgb lab_to_rgb(const Rgb& lab) {
  const Rgb f = (lab[0] + 16) / 116 + Rgb{lab[1] / 500, 0, -lab[2] / 200};
  const Rgb xyz =
      daylight * f.apply([](double t) { return t * t * t > 0.008856 ? t * t * t : (t - 16.0 / 116) / 7.787; });
  return clamped(times({3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}, xyz)
                     .apply(linear_to_srgb));
}

}  // namespace velantor::test

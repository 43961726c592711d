#pragma once

#include <valarray>

// The colour arithmetic of the kernels written out plainly, in double precision.
namespace velantor::test {

using Rgb = std::valarray<double>;

Rgb times(const Rgb& row0, const Rgb& row1, const Rgb& row2, const Rgb& v);
Rgb clamped(const Rgb& rgb);
Rgb mixed(const Rgb& from, const Rgb& to, double share);
double luma_601(const Rgb& rgb);
double luma_709(const Rgb& rgb);
double bell(double x, double center, double width);
double smooth_step(double low, double high, double x);
double srgb_to_linear(double value);
double linear_to_srgb(double value);
/// The normal, luminosity and colour modes over an opaque base.
Rgb blended(const Rgb& base, const Rgb& overlay, int mode, double opacity);

/// From sRGB to CIELAB, and back with clamping.
Rgb rgb_to_lab(const Rgb& rgb);
Rgb lab_to_rgb(const Rgb& lab);

}  // namespace velantor::test

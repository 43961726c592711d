/*
 * Checks the film print kernel against a model with the same two stages. printed computes the
 * colour of one input in double precision, and through_print samples it at the corners of a
 * lattice cell and interpolates, so the error of a coarse cube is part of the expectation. at
 * packs settings into a function that writes them to a State, which expect_reference takes
 * together with the model.
 */
#include "kernels/profile/film_print_kernel.h"

#include <algorithm>
#include <cmath>

#include "support/kernels/effect_harness.h"

namespace velantor::test {
namespace {

/// a, b and c of a * v^b + c, from -3 to 3 stops: contrast, normal, contrast at full range, normal at full range.
constexpr double exposure_curves[7][4][3] = {
    {{0.6838, 3.058, 0.02276}, {0.9647, 2.609, 0.02078}, {0.6503, 2.619, 0}, {0.9832, 2.505, 0}},
    {{0.8579, 2.281, 0.02686}, {0.9676, 2.007, 0.01665}, {0.8853, 2.148, 0}, {0.9814, 1.934, 0}},
    {{0.9322, 1.593, 0.02472}, {0.9751, 1.532, 0.01114}, {0.9461, 1.489, 0}, {0.9838, 1.489, 0}},
    {{0.9869, 1.0, 0.004725}, {1.0, 1.0, 0.0}, {1.0, 1.0, 0}, {1.0, 1.0, 0}},
    {{1.027, 0.6384, -0.03297}, {0.9958, 0.7448, -0.002207}, {0.999, 0.6845, 0}, {0.9939, 0.7486, 0}},
    {{1.066, 0.4477, -0.07084}, {1.024, 0.485, -0.03509}, {1.004, 0.5129, 0}, {0.9923, 0.5206, 0}},
    {{1.22, 0.2479, -0.2258}, {1.169, 0.2702, -0.174}, {1.012, 0.3574, 0}, {1.008, 0.365, 0}}};

// Exposure, limiter, contrast and colour density follow one another. The clamps between them
// matter, because a fractional power of a negative number is NaN.
Rgb printed(const states::Print& print, const Rgb& in) {
  // An exposure of -0.5 becomes 2.5 and mixes rows 2 and 3 equally. The clamp keeps a setting of
  // 40 from reading past the seventh row.
  const double row = std::clamp(print.exposure, -3.0f, 3.0f) + 3;
  const auto exposed = [&](double whole_row) -> Rgb {
    const auto& [a, b, c] =
        exposure_curves[static_cast<int>(whole_row)][(print.print_model != 100) + (print.print_film_emulation ? 0 : 2)];
    return a * pow(in, b) + c;
  };
  Rgb rgb = mixed(exposed(std::floor(row)), exposed(std::ceil(row)), row - std::floor(row));
  rgb = clamped(print.print_film_emulation ? Rgb(rgb * 0.88597 + 0.0516) : rgb);

  // The divisor depends on the sign: 50 gives 1, and -50 gives -0.5. At 0 the first branch below
  // is taken and changes nothing, since steep then equals v.
  const double s = print.tonal_contrast.value / (print.tonal_contrast.value > 0 ? 50 : 100);
  const double root = 1 / print.print_density;
  for (double& v : rgb) {
    const double steep = (v - 0.5) * (s + 1) + 0.5;
    v += s >= 0 ? (steep - v) * std::pow(steep < 0.5 ? v : 1 - v, root)
                : ((std::pow(v, root) - s) / (1 - 2 * s) - v) * -s;
  }
  rgb = clamped(rgb);
  // In a grey the maximum equals the luma, so it stays as it is. In a colour a positive density
  // makes the weight negative and pushes the channels down, away from the maximum.
  return clamped(mixed(rgb, Rgb(rgb.max(), 3), (rgb.max() - luma_601(rgb)) * -print.color_density.value / 100));
}

/// `printed` as a cube of 65 cells a side gives it back.
Rgb through_print(const State& state, const Rgb& in) {
  const auto& print = state.print_options;
  // Cell centres lie half a cell in from the edges: 0.5 gives 0.5 * 65 - 0.5 = 32, and white is
  // clamped to 64.
  const Rgb position = 64.0 * clamped((in * 65.0 - 0.5) / 64.0);
  Rgb sum(3);
  for (int corner = 0; corner < 8; ++corner) {
    Rgb node(3);
    double weight = 1;
    for (int axis = 0; axis < 3; ++axis) {
      // The limit of 63 leaves room for the upper corner at node 64. At position 64 that corner
      // has weight 1 and the lower one 0.
      node[axis] = std::min(std::floor(position[axis]), 63.0) + (corner >> axis & 1);
      weight *= 1 - std::abs(node[axis] - position[axis]);
    }
    sum += weight * printed(print, node / 64.0);
  }
  const double deviation =
      std::abs(print.exposure / 3) + (std::abs(print.tonal_contrast.value) + std::abs(print.color_density.value)) / 100;
  // Neutral settings give log(1) = 0 and return the input. An exposure of 0.003 gives a deviation
  // of 0.001 and log(1.5) = 0.41 of the print. With the limiter on, the print counts in full.
  return mixed(in, sum, print.print_film_emulation ? 1 : std::min(std::log(1 + 500 * deviation), 1.0));
}

auto at(float exposure, float contrast = 0, float color_density = 0, bool limiter = false, int model = 200) {
  return [=](State& s) {
    s.print_options.exposure = exposure;
    s.print_options.tonal_contrast.value = contrast;
    s.print_options.color_density.value = color_density;
    s.print_options.print_film_emulation = limiter;
    s.print_options.print_model = model;
  };
}

TEST(FilmPrintKernel, FollowsTheReference) {
  expect_reference<FilmPrintKernel>(through_print, {{"neutral", at(0)},
                                                    {"fading in", at(0.003f)},
                                                    {"limiter alone", at(0, 0, 0, true)},
                                                    {"hard and dense", at(-0.5f, 50, 100)},
                                                    {"soft and thin", at(0.7f, -50, -100, true)},
                                                    {"white stays white", at(3, 20)},
                                                    {"far too bright", at(40)},
                                                    {"far too dark", at(-40)}});
}

TEST(FilmPrintKernel, ReadsEveryRowOfEveryTable) {
  std::vector<Setting> settings;
  for (const int model : {100, 200}) {
    for (const bool limiter : {false, true}) {
      // These exposures fall between rows 0 and 1, 2 and 3, 3 and 4, and 5 and 6. With two models
      // and the limiter on and off, all 28 curves are read.
      for (const float exposure : {-2.6f, -0.5f, 0.4f, 2.5f})
        settings.push_back({"row", at(exposure, 0, 0, limiter, model)});
    }
  }
  expect_reference<FilmPrintKernel>(through_print, settings);
}

}  // namespace
}  // namespace velantor::test

/*
 * Runs the profile kernels on installed test profiles whose tables are known, and compares them
 * with formulas. looked_up reads one table; through_stock mixes such readings by iso_index and
 * adds the paper and compression curves, for film and print stock alike. Other tests cover
 * profiles with too few tables and the moment a profile is opened. Film normalisation needs no
 * profile and is compared with transfer curves.
 */
#include <cmath>
#include <filesystem>

#include "kernels/profile/camera_profile_kernel.h"
#include "kernels/profile/film_normalize_kernel.h"
#include "kernels/profile/film_profile_kernel.h"
#include "support/kernels/effect_harness.h"
#include "support/kernels/profile_fixture.h"

namespace velantor::test {
namespace {

/// The unit cube spans the outer edges of the 64 cells, and colours beyond it read its faces.
Rgb looked_up(int lut, const Rgb& rgb) {
  // A colour of 0.5 / 64 gives 0 and one of 63.5 / 64 gives 1; beyond these the clamp holds the
  // position on the face.
  const Rgb at = clamped((rgb * 64.0 - 0.5) / 63.0);
  return Rgb(test_stock(lut, at[0], at[1], at[2]).data(), 3);
}

Rgb through_stock(const states::FilmProfile& stock, double compression, const Rgb& in) {
  // At full compression black rises to 0.1 before the lookup while white stays at 1. The matching
  // curve at the end comes after the opacity mix, so fading the stock does not fade it.
  const Rgb exposed = mixed(in, 0.9 * in + 0.1, compression);
  // The sign of iso_index picks the outer table, 2 above zero and 0 otherwise, and the bell sets
  // how much the middle table counts against it.
  Rgb rgb =
      mixed(looked_up(stock.iso_index > 0 ? 2 : 0, exposed), looked_up(1, exposed), bell(stock.iso_index, 0, 0.5));
  if (stock.compensate_paper) rgb = 1.004 * pow(rgb, 3.0) - 1.52 * pow(rgb, 2.0) + 1.506 * rgb - 0.0004737;
  rgb = mixed(in, rgb, stock.opacity.value / 100);
  if (stock.compensate_paper) rgb = clamped(rgb);
  return mixed(rgb, -0.4416 * pow(rgb, 3.0) + 0.9426 * pow(rgb, 2.0) + 0.4978 * rgb - 0.0003523, compression);
}

TEST(FilmProfileKernel, FollowsTheReference) {
  const auto file = install_profile("film", 3);
  const auto at = [&](float push, bool compression, float impact, bool paper, float opacity) {
    return [=](State& s) {
      s.film = {.compensate_paper = paper, .iso_index = push, .compression_enabled = compression, .profile = file};
      s.film.compression_impact.value = impact;
      s.film.opacity.value = opacity;
    };
  };
  expect_reference<FilmProfileKernel>(
      [](const State& s, const Rgb& in) {
        // The switch decides, not the slider: the pushed case leaves the impact at 100 with
        // compression off and expects no compression.
        return through_stock(s.film, s.film.compression_enabled ? s.film.compression_impact.value / 100 : 0, in);
      },
      {{"normal", at(0, true, 100, false, 100)},
       {"pushed", at(1, false, 100, false, 100)},
       {"pulled, on paper", at(-0.4f, true, 60, true, 100)},
       {"faded", at(0.2f, true, 100, true, 50)}});
}

TEST(FilmPrintProfileKernel, NeverCompresses) {
  const auto warm = [file = install_profile("print", 4)](State& s) {
    s.print_options.print_media = {.iso_index = -1, .compression_enabled = true, .profile = file};
  };
  // The options ask for compression, yet the model is given 0, so a kernel that heeded the switch
  // would fail.
  expect_reference<FilmPrintProfileKernel>(
      [](const State& s, const Rgb& in) { return through_stock(s.print_options.print_media, 0, in); },
      {{"warm", warm}});
}

TEST(FilmProfileKernel, CopiesWithoutThreeLuts) {
  const auto two_luts = install_profile("short", 2);
  auto missing = two_luts;
  missing.local_path = "/missing.xmp";
  // No file, a path that leads nowhere and a file with two tables must all end the same way:
  // reported as an identity and copied exactly.
  for (const auto& file : {states::CLutFile(), missing, two_luts}) {
    State state;
    state.film.profile = file;
    FilmProfileKernel film(queue(), state);
    EXPECT_TRUE(film.is_identity());
    EXPECT_TRUE(near(run(film, color_grid()), color_grid(), 0));
  }
}

TEST(CameraProfileKernel, OpensItsProfileOnlyToRun) {
  State state;
  state.input.camera.profile = install_profile("camera", 1);
  // A directory of its own shows whether the profile was opened: neither construction nor
  // set_options may create it, but a run must.
  state.input.camera.profile.cache_dir_path += "/camera";
  CameraProfileKernel camera(queue(), state);
  camera.set_options(state);
  EXPECT_FALSE(std::filesystem::exists(state.input.camera.profile.cache_dir_path));

  expect_reference(camera, [](const State&, const Rgb& in) { return looked_up(0, in); },
                   {{"profile", [&](State& s) { s = state; }}});
  EXPECT_TRUE(std::filesystem::exists(state.input.camera.profile.cache_dir_path));
}

TEST(FilmNormalizeKernel, FollowsTheReferenceInBothDirections) {
  // Undoes the Rec. 709 curve and encodes the linear value as sRGB; the other direction does the
  // reverse. The break is at 0.018 in linear light and at 4.5 * 0.018 = 0.081 once encoded.
  const auto to_srgb = [](double x) {
    return linear_to_srgb(x < 0.081 ? x / 4.5 : std::pow((x + 0.099) / 1.099, 1 / 0.45));
  };
  const auto other_way = [](double x) {
    return srgb_to_linear(x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099);
  };
  for (const bool direction : {false, true}) {
    FilmNormalizeKernel normalize(queue(), nullptr, nullptr, direction);
    // The unary plus turns each lambda into a plain function pointer, as the two closures have no
    // common type for the conditional.
    const auto reference = [&](const Rgb& in) -> Rgb { return in.apply(direction ? +other_way : +to_srgb); };
    EXPECT_TRUE(near(run(normalize, color_grid()), map_colors(color_grid(), reference), quarter_level));
  }
}

}  // namespace
}  // namespace velantor::test

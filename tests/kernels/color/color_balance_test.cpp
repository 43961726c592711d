/*
 * Recomputes white balance and the colour head in double precision on the host and holds the
 * kernels to it. balanced is the reference for WBKernel and also the toning step within
 * through_color_head, so a change to it affects both kernels' tests. expect_reference receives the
 * reference together with named functions that set up a State. Two further tests cover what a
 * formula with a tolerance cannot: an exact neutral setting and pixels outside the mask.
 */
#include <cmath>

#include "kernels/color/color_head_kernel.h"
#include "kernels/color/wb_kernel.h"
#include "support/kernels/effect_harness.h"

namespace velantor::test {
namespace {

Rgb balanced(const Rgb& rgb, double temperature, double tint) {
  // Negative temperatures move the white twice as far as positive ones. A positive one lowers x,
  // and dividing by that bluer white makes the picture warmer: 0.8 gives 0.31271 - 0.04 = 0.27271.
  const double x = 0.31271 - temperature * (temperature < 0 ? 0.1 : 0.05);
  const double y = 2.87 * x - 3 * x * x - 0.27509507 + tint * 0.05;
  // The chromaticity becomes XYZ with Y = 1 and then LMS.
  const Rgb white = times({0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834},
                          {x / y, 1, (1 - x - y) / y});
  const Rgb lms =
      times({0.390405, 0.549941, 0.00892632}, {0.0708416, 0.963172, 0.00135775}, {0.0231082, 0.128021, 0.936245}, rgb);
  // The three factors are the white at 0, 0: there x = 0.31271 and y = 0.32902, and L comes to
  // 0.949237. The quotient is then 1 and the colour stays, apart from rounding and the clamp.
  return clamped(times({2.85847, -1.62879, -0.024891}, {-0.210182, 1.1582, 0.000324281},
                       {-0.041812, -0.118169, 1.06867}, lms * Rgb{0.949237, 1.03542, 1.08728} / white));
}

TEST(WBKernel, FollowsTheReference) {
  const auto at = [](float temperature, float tint) {
    return [=](State& s) {
      s.input.wb.temperature.value = temperature;
      s.input.wb.tint.value = tint;
    };
  };
  expect_reference<WBKernel>(
      [](const State& s, const Rgb& in) {
        // Sliders from -100 to 100 become -0.8 to 0.8.
        return balanced(in, s.input.wb.temperature.value * 0.008, s.input.wb.tint.value * 0.008);
      },
      {{"neutral", at(0, 0)}, {"warm", at(100, 0)}, {"cool", at(-100, 40)}, {"tint", at(0, -100)}});
}

TEST(WBKernel, NeutralIsExact) {
  WBKernel balance(queue(), State());
  // A tolerance of 0 asks for the input itself, which the rounded matrices of the reference would
  // not return.
  EXPECT_TRUE(near(run(balance, Image::noise()), Image::noise(), 0));
}

// Moves lightness alone: a share of 0 keeps that of rgb, 1 takes that of model, and the a and b
// components stay as they are.
Rgb with_lightness_of(const Rgb& rgb, const Rgb& model, double share) {
  Rgb lab = rgb_to_lab(rgb);
  lab[0] += (rgb_to_lab(model)[0] - lab[0]) * share;
  return lab_to_rgb(lab);
}

Rgb through_color_head(const State& state, const Rgb& in) {
  const auto& head = state.print_options.color_head;
  const auto& toning = state.print_options.toning;
  const int mode = head.preserve_density ? VLTR_Color : VLTR_Normal;
  const double keep = head.preserve_exposure.value / 100;
  // A filter adds the complement of its colour. Yellow at 50 gives a factor of 1/3, so blue gains
  // (1 - 28 / 255) / 3 = 0.297 and red just 0.008.
  const auto filter = [](const Rgb& color, double slider) -> Rgb { return (1.0 - color / 255.0) * (slider / 50 / 3); };

  const Rgb light = in + filter({29, 203, 234}, head.cyan.value) + filter({227, 24, 227}, head.magenta.value) +
                    filter({249, 227, 28}, head.yellow.value);
  // Blended at full strength, because the opacity is applied once, in the last step.
  const Rgb print = blended(in, with_lightness_of(light, in, keep), mode, 1);
  Rgb toned = print;
  // The balance and the bell's weight come from print, not from what earlier calls made of it. The
  // calls still mix into the same toned, so their order counts.
  const auto tone = [&](double temperature, double center, double width) {
    toned = clamped(
        mixed(toned, balanced(print, toning.enabled ? temperature : 0, 0), bell(luma_709(print), center, width)));
  };
  tone(toning.midtones.value * 0.0065, 0.5, 0.2);
  tone(toning.shadows.value * 0.008, -0.05, 0.3);
  tone(toning.highlights.value * 0.008, 1, 0.2);
  // The tones may have shifted the lightness, so it is drawn towards the input again before the
  // final blend.
  return blended(in, with_lightness_of(toned, in, keep), mode, head.blending.opacity.value / 100);
}

// Sets sliders of both signs but leaves the toning switch, the density switch and the opacity to
// the caller.
void filter_and_tone(State& state) {
  auto& print = state.print_options;
  print.color_head.yellow.value = 50;
  print.color_head.magenta.value = -20;
  print.color_head.cyan.value = 10;
  print.color_head.preserve_exposure.value = 40;
  print.toning.shadows.value = -100;
  print.toning.midtones.value = 30;
  print.toning.highlights.value = 80;
}

TEST(ColorHeadKernel, FollowsTheReference) {
  const auto toned = [](bool preserve_density, float opacity) {
    return [=](State& s) {
      filter_and_tone(s);
      s.print_options.toning.enabled = true;
      s.print_options.color_head.preserve_density = preserve_density;
      s.print_options.color_head.blending.opacity.value = opacity;
    };
  };
  expect_reference<ColorHeadKernel>(through_color_head, {{"neutral", [](State&) {}},
                                                         {"toning off", filter_and_tone},
                                                         {"toning", toned(false, 100)},
                                                         {"density kept", toned(true, 70)}});
}

TEST(ColorHeadKernel, ActsOnlyInsideTheGate) {
  State state;
  filter_and_tone(state);
  ColorHeadKernel head(queue(), state);
  // The left column of the mask is 0 and the right column 1, so one run shows both sides.
  head.set_overscan_mask(upload(Image::generate(2, 2, [](int x, int) { return x ? Pixel{1, 1, 1, 1} : Pixel{}; })));

  const Image grey(2, 2, {0.5f, 0.5f, 0.5f, 1});
  const Image filtered = map_colors(grey, [&](const Rgb& in) { return through_color_head(state, in); });
  const Image result = run(head, grey);
  // Outside the gate the pixel must be untouched, not merely close.
  EXPECT_EQ(result.at(0, 1), grey.at(0, 1));
  EXPECT_TRUE(near(result.at(1, 1), filtered.at(1, 1), quarter_level));
}

}  // namespace
}  // namespace velantor::test

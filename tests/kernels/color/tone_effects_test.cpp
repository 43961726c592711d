/*
 * Checks five colour kernels against formulas worked out on the CPU in double precision. A
 * `reference` computes the expected colour of one input from the same `State` that configures the
 * kernel, while an `at` factory packs slider values into a lambda that edits a state. Both go to
 * `expect_reference` together with a list of named cases, so the formula and the kernel see the
 * same settings. One edge that the formula would answer differently is checked on its own, against
 * literal pixels.
 */
#include <cmath>

#include "kernels/color/film_compression.h"
#include "kernels/color/film_expand_kernel.h"
#include "kernels/color/film_saturation_kernel.h"
#include "kernels/color/output_blend_kernel.h"
#include "kernels/color/source_boost.h"
#include "support/kernels/effect_harness.h"

namespace velantor::test {
namespace {

TEST(FilmCompression, FollowsTheReference) {
  const auto reference = [](const State& state, const Rgb& in) {
    const auto& options = state.film_compression;
    // Range 30 gives 0.27 squared, about 0.073, and range 100 gives 0.81. The last two arguments
    // of `bell` thus go from about 1.53 and 0.47 to 0.79 and 1.21.
    const double reach = std::pow(0.9 * options.range.value / 100, 2);
    const double darkness = luma_709(clamped(1.0 - in));
    const double weight = smooth_step(0, 1, bell(1 - 1.5 * darkness * darkness, 1.6 - reach, 0.4 + reach));
    // Half of x + |x| is x for a positive channel and 0 for a negative one. Without this, `pow`
    // with a fractional exponent would turn negative input into NaN.
    const Rgb positive = (in + abs(in)) / 2.0;
    // The exponent is 1 without impact, 3.1 at impact 60 and 4.5 at 100.
    const Rgb steep = clamped(pow(positive, 1 + 3.5 * options.impact.value / 100));
    // The floor matters for the case with white point 0: a channel of `steep` above 1e-6 then ends
    // at 1 instead of being divided by zero.
    const Rgb top = clamped(steep / std::max(options.white_point.value / 100.0, 1e-6));
    return mixed(in,
                 mixed(blended(in, top, VLTR_Luminosity, luma_709(in)), blended(in, top, VLTR_Normal, luma_709(in)),
                       options.color_density.value / 100),
                 weight);
  };
  const auto at = [](float impact, float white, float range, float density) {
    return [=](State& s) {
      s.film_compression.impact.value = impact;
      s.film_compression.white_point.value = white;
      s.film_compression.range.value = range;
      s.film_compression.color_density.value = density;
    };
  };
  expect_reference<FilmCompression>(reference, {{"defaults", at(60, 100, 30, 50)},
                                                {"no impact", at(0, 120, 0, 100)},
                                                {"strongest", at(100, 50, 100, 0)},
                                                {"no white point", at(10, 0, 60, 80)}});
}

/// The S-curve for a positive strength, and its inverse for a negative one.
Rgb s_curve(const Rgb& x, double strength) {
  // Near zero both formulas below divide one vanishing number by another, so the curve is replaced
  // by its limit, the identity.
  if (std::abs(strength) < 0.0001) return x;
  const double reach = std::tanh(strength / 2);
  // Dividing by tanh(strength / 2) keeps -1, 0 and 1 where they are, whatever the strength.
  if (strength > 0) return tanh(x * strength / 2.0) / reach;
  // For a negative strength `reach` is negative too, so the signs cancel. The argument of `atanh`
  // must stay between -1 and 1, which holds for x in that range because |reach| is below 1.
  return Rgb(x * reach).apply([](double value) { return std::atanh(value); }) * 2.0 / strength;
}

TEST(SourceBoost, FollowsTheReference) {
  const auto reference = [](const State& state, const Rgb& in) {
    Rgb rgb = in;
    if (const auto& developer = state.input.developer; developer.enabled) {
      // The midtone slider moves the pivot: 10 puts it at 0.4. The curve acts on the distance from
      // the pivot, so a channel equal to the pivot is left unchanged.
      const double midtone = 0.5 - developer.midtone_point.value / 100;
      const Rgb contrasted = clamped(s_curve(in - midtone, developer.contrast.value / 20) + midtone);
      rgb = mixed(blended(in, contrasted, VLTR_Luminosity, 1), contrasted, developer.color_contrast.value / 100);

      const double boost = developer.color_boost.value / 20;
      // Chroma is doubled only for the positive curve. With boost -100, `reach` is about -0.987,
      // and a red chroma of 0.615 doubled to 1.23 would leave the domain of `atanh`.
      const double stretch = boost > 0 ? 2 : 1;
      // Only two of the usual three elements are filled, the blue and the red colour difference.
      // The curve works element by element, so it takes them as they are.
      const Rgb uv{(rgb * Rgb{-0.14713, -0.28886, 0.436}).sum(), (rgb * Rgb{0.615, -0.51499, -0.10001}).sum()};
      const Rgb boosted = s_curve(uv * stretch, boost) / stretch;
      rgb = luma_601(rgb) + boosted[0] * Rgb{0, -0.39465, 2.03211} + boosted[1] * Rgb{1.13983, -0.58060, 0};
    }
    // Exposure counts in stops and applies with the developer off as well: 1 doubles the light,
    // -0.5 multiplies it by about 0.71.
    return clamped(rgb * std::exp2(double{state.input.camera.exposure.compensation}));
  };
  const auto at = [](bool enabled, float exposure, float contrast, float midtone, float color_contrast, float boost) {
    return [=](State& s) {
      s.input.camera.exposure.compensation = exposure;
      s.input.developer.enabled = enabled;
      s.input.developer.contrast.value = contrast;
      s.input.developer.midtone_point.value = midtone;
      s.input.developer.color_contrast.value = color_contrast;
      s.input.developer.color_boost.value = boost;
    };
  };
  // The first case carries contrast and boost that must have no effect. The faint one has
  // strengths of 0.05 and -0.05, still above the cut-off of `s_curve`, so both branches run close
  // to the identity.
  expect_reference<SourceBoost>(reference, {{"developer off", at(false, 0, 50, 10, 0, 50)},
                                            {"exposure", at(false, 1, 0, 0, 100, 0)},
                                            {"neutral", at(true, 0, 0, 0, 100, 0)},
                                            {"faint", at(true, 0, 1, 0, 100, -1)},
                                            {"hard", at(true, -0.5f, 100, 20, 30, 100)},
                                            {"soft", at(true, 0.5f, -30, -15, 0, -100)}});
}

TEST(FilmExpandKernel, FollowsTheReference) {
  const auto reference = [](const State& state, const Rgb& in) {
    const auto& expand = state.expand;
    // The floor covers blacks that meet or pass the whites. At 30 and 30 a colour just above 0.3
    // is divided by 1e-12 and clamps to 1, while one below clamps to 0.
    const double span = std::max((expand.whites.value - expand.blacks.value) / 100.0, 1e-12);
    return blended(in, clamped((in - expand.blacks.value / 100.0) / span), expand.value.mode, expand.value.impact);
  };
  const auto at = [](float blacks, float whites, int mode, float impact) {
    return [=](State& s) {
      s.expand.blacks.value = blacks;
      s.expand.whites.value = whites;
      s.expand.value = {mode, impact};
    };
  };
  expect_reference<FilmExpandKernel>(reference, {{"neutral", at(0, 100, VLTR_Normal, 1)},
                                                 {"flatter", at(-20, 120, VLTR_Normal, 0.5f)},
                                                 {"luma only", at(10, 90, VLTR_Luminosity, 1)},
                                                 {"hard threshold", at(30, 30, VLTR_Normal, 1)}});
}

TEST(FilmExpandKernel, AColorOnTheHardThresholdIsWhite) {
  State state;
  state.expand.blacks.value = state.expand.whites.value = 25;
  FilmExpandKernel expand(queue(), state);
  // The formula above would give 0 for red, since nothing divided by 1e-12 is still nothing, but
  // the kernel must give 1. The value 0.25 has an exact binary form, so red meets the threshold
  // exactly.
  EXPECT_EQ(run(expand, Image(1, 1, {0.25f, 0.24f, 0.26f, 0.5f})).at(0, 0), (Pixel{1, 0, 1, 0.5f}));
}

TEST(FilmSaturationKernel, ActsSquared) {
  const auto reference = [](const State& state, const Rgb& in) {
    // The first operand is a grey with the luma repeated in three channels. The picture is laid
    // over it, so 100 keeps the colours and 0 leaves the grey.
    return blended(Rgb(luma_601(in), 3), in, VLTR_Normal, state.print_options.saturation.value / 100);
  };
  const auto at = [](float value) { return [=](State& s) { s.print_options.saturation.value = value; }; };
  expect_reference<FilmSaturationKernel>(reference, {{"full", at(100)}, {"half", at(50)}, {"grey", at(0)}});
}

TEST(OutputBlendKernel, MixesWithTheUnprocessedPicture) {
  const Rgb original{0.25, 0.5, 0.75};
  OutputBlendKernel blend(queue(), State(), nullptr);
  blend.set_blend_source(upload(Image(color_grid().width, 1, {0.25f, 0.5f, 0.75f, 1})));
  const auto at = [](float value) { return [=](State& s) { s.output.opacity.value = value; }; };
  // This form takes a finished kernel instead of a type, because the blend source has to be set
  // before the first run.
  expect_reference(blend,
                   [&](const State& s, const Rgb& in) { return mixed(original, in, s.output.opacity.value / 100); },
                   {{"full", at(100)}, {"some", at(30)}, {"none", at(0)}});
}

}  // namespace
}  // namespace velantor::test

/*
 * Checks the halation kernel against a floating-point model of the same effect. expected_halation
 * prepares the pictures the effect needs, a softened copy, a highlight mask and a blurred glow, at
 * a reduced size, brings them back to the input's size and hands them pixel by pixel to
 * expected_layer, which does the colour arithmetic. halation runs the kernel itself on the same
 * input and options. The first test compares the two over several sizes; the others look at the
 * halo's colour and reach and at exposure edges in the wrong order.
 */
#include "kernels/optics/halation_kernel.h"

#include <algorithm>
#include <cmath>

#include "support/gpu_test.h"
#include "support/kernels/night_scene.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

using namespace reference;

float unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

Image halation(const Image& input, const states::Halation& options) {
  State state;
  state.halation_options = options;
  HalationKernel kernel(queue(), state);
  return run_in_place(kernel, input);
}

// alpha is how far the brightest of the softened, glowing and original pixel rises above the
// original. As the original is among the candidates, the difference cannot fall below zero.
Pixel expected_layer(Pixel in, Pixel resampled, Pixel glow, float mask, const states::Halation& options) {
  const float scattering = ValueRange::remap(options.global_diffusion);
  Pixel alpha, result = in;
  for (int c = 0; c < 3; ++c) alpha[c] = unit(std::max({resampled[c], glow[c], in[c]}) - in[c]);
  // The order matters: red is first raised to at least green, then green is held to 0.892 of the
  // new red. An alpha of 0.1 red and 0.5 green becomes 0.5 and 0.446.
  alpha[0] = unit(std::max(1.2f * alpha[0], alpha[1]));
  alpha[1] = std::min(0.892f * alpha[0], alpha[1]);
  for (int c = 0; c < 3; ++c) result[c] += mask * unit(std::pow(alpha[c], (1.87f - scattering / 1.8f) / 1.2f));

  const float scattering_mask = (0.631f * in[0] + 0.1845f * in[1] + 0.1845f * in[2]) * scattering;
  const float red_impact = std::pow(result[0], 2.4f);
  // Between 0 and 1 an exponent below one brightens and one above it darkens. Red gets 0.2 / 1.5 =
  // 0.13 when power maps to 0 and is lifted strongly, green barely moves, and blue is lowered.
  const Pixel exponent{0.2f / (ValueRange::remap(options.power) + 1.5f), 0.95f, 1.1f};
  Pixel added;
  for (int c = 0; c < 3; ++c) {
    const float scattered = std::lerp(result[c], unit(std::pow(result[c], exponent[c])), scattering_mask);
    added[c] = unit(std::lerp(result[c], scattered, red_impact) - in[c]);
  }
  // Green nears its own value as the added red grows. With 0.5 red and 0.4 green it is 0.732 * 0.4
  // = 0.293, then halfway from there to 0.4, or 0.346.
  added[1] = std::lerp(0.732f * std::min(added[0], added[1]), added[1], added[0]);
  for (int c = 0; c < 3; ++c) result[c] = in[c] + added[c];
  result[2] *= 1 - ValueRange::remap(options.blue_compensation) * added[0];
  return mix(in, result, ValueRange::remap(options.opacity));
}

Image expected_halation(const Image& input, const states::Halation& options) {
  const float scale = std::min(options.basic_size / input.height, 1.0f);
  // An input shorter than basic_size is not enlarged. For 1 by 90 at a basic_size of 40 the scale
  // is 0.44, and the lower limit keeps that width from truncating to 0.
  const int width = std::max<int>(input.width * scale, 1), height = std::max<int>(input.height * scale, 1);
  const float low = ValueRange::remap(options.exposure.low), high = ValueRange::remap(options.exposure.high);
  const float smoothness = ValueRange::remap(options.smoothness), power = ValueRange::remap(options.power) + 1;
  // The local part shrinks with the work image: 20 rows against a basic_size of 40 halve it. The
  // global part does not depend on the height.
  const float red = ValueRange::remap(options.local_diffusion) * height / options.basic_size * (1 + smoothness / 3) +
                    0.7734f * ValueRange::remap(options.global_diffusion);
  const float green = red * ValueRange::remap(options.hue);
  // A blend applies its opacity twice.
  const auto soften = [&](float base, float eroded) { return std::lerp(base, eroded, smoothness * smoothness); };
  const auto spread = [&](const Image& image) {
    return gaussian_blur(image, {red, green}, 1e-8f, {6.35f * power, 4.35f * power});
  };

  Image resampled = resample_bilinear(input, width, height);
  resampled = combine(soften, resampled, erode(resampled, 1));
  // The mask is 1 in the dark and falls to 0 at the high edge, so the halo is held back where the
  // input is already bright. It reads the input itself, not the softened copy that feeds the glow.
  Image mask = combine([&](float in) { return 1 - smooth_step(low, high, in); }, input.sampled(width, height));
  mask = spread(dilate(mask, static_cast<int>((1 - high) * 3) + 4)).sampled(input.width, input.height);
  Image glow = spread(combine([&](float in) { return smooth_step(low, 1, in); }, resampled));
  glow = gaussian_blur(glow, {red * power, green * power}, 1e-8f, {3.35f, 2.35f}).sampled(input.width, input.height);
  const Image bicubic = resample(input, width, height, [&](float x, float y) { return input.bicubic(x, y); });
  // The eroded side still comes from the copy softened above, so resampled may be replaced only
  // after the glow has been made from it. At scale 1 the work size equals the input's, which lets
  // the input stand in for the bicubic copy.
  resampled = combine(soften, scale < 1 ? bicubic : input, erode(resampled, 1)).sampled(input.width, input.height);

  return Image::generate(input.width, input.height, [&](int x, int y) {
    return expected_layer(input.at(x, y), resampled.at(x, y), glow.at(x, y), luma(mask.at(x, y)), options);
  });
}

states::Halation wide_halation() {
  states::Halation options;
  options.basic_size = 40;
  options.local_diffusion.value = 60;
  options.power.value = 70;
  return options;
}

TEST(HalationKernel, AgreesWithTheReferenceAtEverySize) {
  states::Halation everything = wide_halation();
  everything.exposure.low.value = 20;
  everything.exposure.high.value = 50;
  everything.smoothness.value = 70;
  everything.blue_compensation.value = 60;
  everything.global_diffusion.value = 80;
  everything.hue.value = 90;
  for (const auto& options : {states::Halation{}, wide_halation(), everything}) {
    for (const Image& input : {night_scene(), Image::noise(1, 90), Image::noise(50, 1), Image::noise(1, 1)}) {
      EXPECT_TRUE(near(halation(input, options), expected_halation(input, options), quarter_level))
          << input.width << " x " << input.height << ", hue " << options.hue.value;
    }
  }
}

// The ratios matter as much as the brightness: a bright but neutral glow would fail. The short
// diffusion of 15 keeps the halo from reaching the pixel at (80, 60).
TEST(HalationKernel, AddsARedHaloBesideALampAndNothingFarFromIt) {
  states::Halation options = wide_halation();
  options.local_diffusion.value = 15;
  options.mask_view.mode = true;
  const Image glow = halation(night_scene(), options);
  const Pixel beside = glow.at(41, 33);
  EXPECT_GT(beside[0], 0.1f);
  EXPECT_GT(beside[0], 2 * beside[1]);
  EXPECT_GT(beside[1], beside[2]);
  EXPECT_TRUE(near(glow.at(80, 60), {0, 0, 0, 1}, 0.02f));
}

// The model is run with edges in the right order that almost touch, the kernel with the low edge
// above the high one. Equal results mean that crossing them gives a step and not an inverted ramp.
TEST(HalationKernel, CrossedExposureEdgesActAsAHardThreshold) {
  states::Halation crossed = wide_halation();
  crossed.exposure.low.value = 90;
  crossed.exposure.high.value = 75;
  states::Halation nearly_met = crossed;
  nearly_met.exposure.high.value = 84.75f;  // Maps to just above the low edge, 0.855.
  EXPECT_TRUE(near(halation(night_scene(), crossed), expected_halation(night_scene(), nearly_met), quarter_level));
}

}  // namespace
}  // namespace velantor::test

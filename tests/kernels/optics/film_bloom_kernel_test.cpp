/*
 * Rebuilds the whole bloom on the CPU and compares the kernel with it. The glow is worked out on a
 * reduced copy: lights are kept, softened, limited to edges in dark surroundings, blurred again
 * and enlarged. It is then dimmed over bright pixels, tinted and added to the input. A last test
 * views the glow alone.
 */
#include "kernels/optics/film_bloom_kernel.h"

#include <algorithm>
#include <cmath>

#include "support/gpu_test.h"
#include "support/kernels/night_scene.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

using namespace reference;

Image bloom(const Image& input, const states::Bloom& options) {
  State state;
  state.bloom_options = options;
  FilmBloomKernel kernel(queue(), state);
  return run_in_place(kernel, input);
}

Pixel scaled(Pixel color, float factor) { return {color[0] * factor, color[1] * factor, color[2] * factor, color[3]}; }

Image expected_glow(const Image& input, const states::Bloom& options) {
  // The copy is never larger than the input. For a 1 by 90 picture and a basic size of 40 the
  // width would be 0.44, so it is lifted to 1.
  const float scale = std::min(options.basic_size / input.height, 1.0f);
  const int width = std::max<int>(input.width * scale, 1), height = std::max<int>(input.height * scale, 1);
  const Image reduced = resample(input, width, height, [&](float x, float y) {
    Pixel mean{0, 0, 0, 1};
    for (int i = 0; i < 27; ++i) {
      // One loop covers three channels of nine texels: i = 14 is green, column 2, row 1.
      mean[i / 9] += input.at(std::floor(x - 0.1f) + i % 3 - 1, std::floor(y - 0.1f) + i / 3 % 3 - 1)[i / 9] / 9;
    }
    return mean;
  });

  const auto& mask = options.edges_mask;
  const float diffusion = ValueRange::remap(options.bloom.diffusion_amount);
  // An upper value of 30 puts the threshold at 1 - 0.15 = 0.85; darker pixels are dimmed by the
  // falloff, not cut.
  const float upper = 1 - options.bloom.thresholds.upper_value / 200;
  const float gain = std::exp2(2.5f * ValueRange::remap(options.bloom.brightness_amplify));
  const Image edge =
      edges(reduced, ValueRange::remap(mask.details_radius), mask.edge_radius, mask.edge_width, mask.edge_strength);
  const Image lights =
      reduced.map([&](Pixel p) { return luma(p) >= upper ? p : scaled(p, 1 - ValueRange::remap(options.falloff)); });
  // This blur of the negative is 32 times wider than the one of the lights. It is bright where the
  // wide surroundings are dark, so a lamp at night glows more than a large bright area.
  const Image inverse = fast_blur(combine([](float in) { return 1 - in; }, lights), 32 * 12 * diffusion);
  const Image soft = fast_blur(lights, 12 * diffusion);
  const Image emitters = Image::generate(width, height, [&](int x, int y) {
    return scaled(soft.at(x, y), gain * luma(inverse.at(x, y)) * std::max(edge.at(x, y)[0], edge.at(x, y)[1]));
  });
  return fast_blur(emitters, 36 * diffusion).sampled(input.width, input.height);
}

Image expected_bloom(const Image& input, const states::Bloom& options) {
  const Image glow = expected_glow(input, options);
  return Image::generate(input.width, input.height, [&](int x, int y) {
    Pixel result = input.at(x, y);
    // The fourth root makes the mask act early: at a level of 1, a luma of 0.0625 already halves
    // the glow.
    const float luma_mask = 1 - std::pow(luma(result), 0.25f) * ValueRange::remap(options.lights_mask_level);
    Pixel added = scaled(glow.at(x, y), luma_mask * ValueRange::remap(options.impact));
    // The glow is clamped before its luma is taken. The sum with the input is not, so it may pass
    // 1.
    for (float& value : added) value = std::clamp(value, 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) result[c] += std::lerp(luma(added), added[c], ValueRange::remap(options.saturation));
    return result;
  });
}

TEST(FilmBloomKernel, AgreesWithTheReferenceAtEverySize) {
  states::Bloom tight;
  tight.basic_size = 40;
  tight.lights_mask_level.value = 40;
  tight.edges_mask.details_radius.value = 90;
  tight.bloom.thresholds.upper_value = 30;
  tight.bloom.diffusion_amount.value = 10;
  tight.bloom.brightness_amplify.value = 90;
  tight.falloff.value = 70;
  tight.saturation.value = 30;
  tight.impact.value = 90;
  for (const auto& options : {states::Bloom{}, tight}) {
    for (const Image& input : {night_scene(), night_scene(21, 17), Image::noise(1, 90), Image::noise(1, 1)}) {
      EXPECT_TRUE(near(bloom(input, options), expected_bloom(input, options), quarter_level))
          << input.width << " x " << input.height << ", basic size " << options.basic_size;
    }
  }
}

TEST(FilmBloomKernel, LightsUpTheSurroundingsOfALampButNotTheLampOrAFlatPicture) {
  states::Bloom options;
  // The output is now the glow without the picture, so the limits below apply to it directly.
  options.mask_view.mode = true;
  const Image glow = bloom(night_scene(), options);
  EXPECT_GT(luma(glow.at(41, 33)), 0.02f);
  EXPECT_GT(luma(glow.at(41, 33)), 4 * luma(glow.at(85, 63)));
  EXPECT_TRUE(near(glow.at(30, 33), {0, 0, 0, 1}, quarter_level));
  // A flat picture has no edges, so nothing in it emits light, however bright it is.
  EXPECT_TRUE(near(bloom(Image(37, 23, {0.8f, 0.8f, 0.8f, 1}), options), Image(37, 23), quarter_level));
}

}  // namespace
}  // namespace velantor::test

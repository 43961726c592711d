/*
 * Checks the kernel that applies halation and bloom together against the two single effects.
 * Subtracting the input from a single effect's result leaves its glow, and the expected pictures
 * are sums of these glows. Other tests cover the gate mask, the frame geometry and extreme
 * options.
 */
#include "kernels/optics/halation_bloom_mixer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "kernels/optics/film_bloom_kernel.h"
#include "kernels/optics/halation_kernel.h"
#include "support/gpu_test.h"
#include "support/kernels/night_scene.h"

namespace velantor::test {
namespace {

State both_effects() {
  State state;
  state.halation_options.enabled = state.bloom_options.enabled = true;
  state.halation_options.basic_size = 40;
  state.halation_options.blue_compensation.value = 50;
  state.bloom_options.basic_size = 50;
  return state;
}

template <class Effect>
Image render(const State& state, const Image& input = night_scene()) {
  Effect effect(queue(), state);
  return run_in_place(effect, input);
}

TEST(HalationBloomMixer, CombinesTheTwoEffectsByTheirSwitchesAndMaskViews) {
  const Image input = night_scene();
  const Image halation = combine(std::minus(), render<HalationKernel>(both_effects()), input);
  const Image bloom = combine(std::minus(), render<FilmBloomKernel>(both_effects()), input);
  const Image with_halation = combine(std::plus(), input, halation);

  enum Switch { off, off_with_mask, on, mask };
  // A mask view counts only while its effect is on. It then shows that glow alone, without the
  // picture or the other effect; with both views on, the larger value wins in each channel.
  const struct {
    Switch halation, bloom;
    Image expected;
  } cases[] = {
      {on, on, combine(std::plus(), with_halation, bloom)},
      {mask, on, halation},
      {on, mask, bloom},
      {mask, mask, combine(std::ranges::max, halation, bloom)},
      {on, off_with_mask, with_halation},
      {mask, off, halation},
      {off_with_mask, on, combine(std::plus(), input, bloom)},
      {off, mask, bloom},
      {off_with_mask, off_with_mask, input},
  };
  const auto set = [](auto& options, Switch to) {
    options.enabled = to == on || to == mask;
    options.mask_view.mode = to == mask || to == off_with_mask;
  };
  for (const auto& c : cases) {
    // A new state for each case keeps the switches of the last one from carrying over.
    State state = both_effects();
    set(state.halation_options, c.halation);
    set(state.bloom_options, c.bloom);
    EXPECT_TRUE(near(render<HalationBloomMixer>(state), c.expected, 1e-5f)) << c.halation << ", " << c.bloom;
  }
}

TEST(HalationBloomMixer, AddsNoGlowWhereTheGateMaskIsBlack) {
  const Image input = night_scene();
  const Image gate = Image::generate(input.width, input.height, [](int, int y) {
    return y < 33 ? Pixel{0, 0, 0, 1} : Pixel{1, 1, 1, 1};
  });
  HalationBloomMixer mixer(queue(), both_effects());
  // Must run before the mask is set, as the same mixer is used again.
  const Image unmasked = run(mixer, input);
  mixer.set_overscan_mask(upload(gate));
  // Where the gate is 0 the input must come back, even next to open rows whose glow would spread
  // there.
  const auto choose = [](float plain, float glowing, float open) { return open != 0 ? glowing : plain; };
  EXPECT_TRUE(near(run(mixer, input), combine(choose, input, unmasked, gate), 1e-5f));
}

TEST(HalationBloomMixer, AFrameOfHalfTheExtentWidensBothGlows) {
  State state = both_effects();
  // Without global diffusion, doubling the local one below is enough to match the halation.
  state.halation_options.global_diffusion.value = 0;
  HalationBloomMixer mixer(queue(), state);
  mixer.set_frame_geometry(std::make_shared<FrameGeometry>(
      FrameGeometry{.frame_size = {1, 1}, .frame_extent = {1, 1}, .reference_extent = {1, 2}}));

  state.halation_options.local_diffusion.value *= 2;
  // Half the basic size means a copy half as large, on which the same blur reaches twice as far
  // across the picture. The first mixer was built before these changes and gets its widening from
  // the geometry alone.
  state.bloom_options.basic_size /= 2;
  EXPECT_TRUE(near(run(mixer, night_scene()), render<HalationBloomMixer>(state), 1e-5f));
}

TEST(HalationBloomMixer, HostileOptionsAndNegativeColorsGiveFinitePixels) {
  // Colours go down to -0.3 if the scene has black, and a fractional power of a negative luma is
  // not a number.
  const Image input = combine([](float value) { return value - 0.3f; }, night_scene());
  for (const float absurd : {1e30f, -1e30f, 1e-30f}) {
    State state = both_effects();
    state.halation_options.local_diffusion.value = state.halation_options.exposure.high.value = absurd;
    state.bloom_options.bloom.diffusion_amount.value = state.bloom_options.edges_mask.edge_radius = absurd;
    state.bloom_options.edges_mask.edge_width = state.bloom_options.basic_size = absurd;
    const Image result = render<HalationBloomMixer>(state, input);
    // A tolerance of 2 does not compare the looks; it only catches values that have run away.
    EXPECT_TRUE(near(result, input, 2)) << absurd;
  }
}

}  // namespace
}  // namespace velantor::test

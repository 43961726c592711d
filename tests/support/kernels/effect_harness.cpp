/*
 * Runs an effect on the GPU over a fixed row of colours and compares it with a reference computed
 * on the host. The same reference also tests what the effect claims about itself, that it changes
 * nothing or merely clamps.
 */
#include "support/kernels/effect_harness.h"

#include <algorithm>

namespace velantor::test {
const Image& color_grid() {
  static const Image grid = [] {
    // These three lie outside 0 to 1; the loops add 9 * 9 * 9 = 729 colours within it.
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
    // Overwrites as many components as the reference returns, which must be three for alpha to
    // survive.
    std::ranges::copy(reference({pixel[0], pixel[1], pixel[2]}), pixel.begin());
    return pixel;
  });
}

void expect_reference(EffectKernel& effect, const Reference& reference, const std::vector<Setting>& settings) {
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    // A fresh state for each setting keeps one from leaking into the next, although the effect
    // object is reused.
    State state;
    setting.apply(state);
    effect.set_options(state);

    const Image expected = map_colors(color_grid(), [&](const Rgb& rgb) { return reference(state, rgb); });
    EXPECT_TRUE(near(run_in_place(effect, color_grid()), expected, quarter_level));
    // Checked one way only: an effect may leave the colours alone without saying so.
    EXPECT_TRUE(!effect.is_identity() || near(color_grid(), expected, quarter_level));
    EXPECT_TRUE(!effect.only_clamps() || near(map_colors(color_grid(), clamped), expected, quarter_level));
  }
}

}  // namespace velantor::test

#pragma once

#include <functional>
#include <vector>

#include "kernels/effect_kernel.h"
#include "support/gpu_test.h"
#include "support/kernels/reference_colors.h"

// Holds a per-pixel effect against a plain reference in double precision.
namespace velantor::test {

/// The corners, edges and inside of the colour cube, with close steps near black and white, and some colours beyond.
const Image& color_grid();
/// `reference` applied to the colour of each pixel.
Image map_colors(const Image& image, const std::function<Rgb(const Rgb&)>& reference);

struct Setting {
  const char* name;
  std::function<void(State&)> apply;
};
using Reference = std::function<Rgb(const State&, const Rgb&)>;

/// Checks the colours at each setting, and that the effect is right whenever it tells a chain that it can be skipped.
void expect_reference(EffectKernel& effect, const Reference& reference, const std::vector<Setting>& settings);

template <class Effect>
void expect_reference(const Reference& reference, const std::vector<Setting>& settings) {
  Effect effect(queue(), State());
  expect_reference(effect, reference, settings);
}

}  // namespace velantor::test

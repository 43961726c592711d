/*
 * Checks that the kernel takes the colour out of a fringe beside a highlight and leaves the same
 * colour alone elsewhere. The synthetic scene has both, and distances in Lab tell lost colour from
 * lost lightness. Each run builds a new kernel from a state with the two sliders and works in
 * place.
 */
#include "kernels/optics/ca_reduction_kernel.h"

#include <algorithm>
#include <cmath>

#include "support/gpu_test.h"
#include "support/kernels/night_scene.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

using reference::to_lab;

constexpr int fringe_x = 20;
constexpr int flower_x = 60;

Image defringe(const Image& input, float amount = 50, float details = 50) {
  State state;
  state.input.ca_reduction.amount.value = amount;
  state.input.ca_reduction.details.value = details;
  CAReductionKernel kernel(queue(), state);
  return run_in_place(kernel, input);
}

/// A bright sky, a purple fringe where it meets a dark wall, and on the wall a flower of the same purple.
Image fringed_edge(int height = 23) {
  return Image::generate(81, height, [](int x, int) {
    if (x < fringe_x) return Pixel{1, 1, 1, 1};
    // The flower covers columns 57 to 63, far from the sky that ends at column 19.
    if (x == fringe_x || std::abs(x - flower_x) < 4) return Pixel{0.7f, 0.2f, 0.9f, 1};
    return Pixel{0.15f, 0.15f, 0.15f, 1};
  });
}

float chroma(const Pixel& color) { return std::hypot(to_lab(color)[1], to_lab(color)[2]); }

TEST(CAReductionKernel, AFringeTakesTheMeanColorAroundItAndAColorFarFromHighlightsStays) {
  const Image input = fringed_edge();
  const Image result = defringe(input);
  const Pixel before = input.at(fringe_x, 11), after = result.at(fringe_x, 11);
  // At the default, the mean is taken over seven pixels, of which one is coloured.
  EXPECT_NEAR(chroma(after), chroma(before) / 7, 1.5f);
  // Only the colour may be averaged; the lightness must stay.
  EXPECT_NEAR(to_lab(after)[0], to_lab(before)[0], 0.1f);
  // This is the flower's outer column. In its centre a mean over seven pixels would see only
  // purple and change nothing, so a wrong correction would stay hidden there.
  EXPECT_TRUE(near(result.at(flower_x - 3, 11), input.at(flower_x - 3, 11), quarter_level));
}

TEST(CAReductionKernel, WorksOnAReducedCopyOfATallPicture) {
  const Image input = fringed_edge(800);
  EXPECT_LT(chroma(defringe(input).at(fringe_x, 400)), chroma(input.at(fringe_x, 400)) / 3);
}

TEST(CAReductionKernel, WithNothingToDoItOnlyClamps) {
  // The sky rises to 1.1 and the wall falls to -0.09, so both ends need the clamp.
  const Image beyond_range = combine([](float value) { return value * 1.4f - 0.3f; }, fringed_edge());
  const Image clamped = combine([](float value) { return std::clamp(value, 0.0f, 1.0f); }, beyond_range);
  EXPECT_TRUE(near(defringe(beyond_range, 0, 50), clamped, quarter_level));
  EXPECT_TRUE(near(defringe(beyond_range, 50, 0), clamped, quarter_level));
  // A lone pixel has only itself to average, even with an absurd details value.
  EXPECT_TRUE(near(defringe(Image::noise(1, 1), 100, 1e30f), Image::noise(1, 1), quarter_level));
}

}  // namespace
}  // namespace velantor::test

/*
 * Tests the separable convolution, the functions that make its weights, and the gaussian blur.
 * Weights reach the kernel through callbacks that fill a vector for each channel; a channel whose
 * vector stays empty is left as it was. The results are compared with CPU references, or with the
 * same kernel working in bands of another size.
 */
#include "kernels/ops/unary_kernel.h"

#include <gmock/gmock.h>

#include <cmath>

#include "kernels/ops/blur_weights.h"
#include "kernels/ops/gaussian_blur.h"
#include "support/gpu_test.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

constexpr float tolerance = 1e-4f;

/// Gives `weights` to one channel, and none to the others.
UnaryKernel::Options options_for(int channel, const std::vector<float>& weights) {
  // The lambda copies the channel and the weights, because it is called after this function has
  // returned.
  const auto function = [=](int index, std::vector<float>& result, const std::optional<std::any>&) {
    if (index == channel) result = weights;
    return 1.0f;
  };
  return {.row_weights = function, .column_weights = function, .user_data = std::any()};
}

Image gaussian_blur(const Image& input, const Pixel& radius, const ChannelsTransform& transform = {}) {
  GaussianBlur blur(queue(), {}, {}, radius, transform, VLTR_ADDRESS_CLAMP, 0.001f);
  return run_in_place(blur, input);
}

TEST(UnaryKernel, AgreesWithTheReferenceInEveryEdgeMode) {
  // The weights differ on either side of the middle, so a kernel applied back to front would fail.
  const std::vector<float> lopsided{0.05f, 0, 0.3f, 0.4f, 0.15f, 0.1f, 9};
  for (const VLTR_EdgeMode edge : {VLTR_ADDRESS_CLAMP, VLTR_ADDRESS_BORDER, VLTR_ADDRESS_WRAP}) {
    auto options = options_for(1, lopsided);
    options.edge_mode = edge;
    UnaryKernel kernel(queue(), {}, {}, options);
    EXPECT_TRUE(
        near(run_in_place(kernel, Image::noise()), reference::convolve(Image::noise(), 1, lopsided, edge), tolerance))
        << "edge mode " << edge;
  }
}

TEST(UnaryKernel, GivesTheSameInBandsOfRowsAsInOne) {
  // Weights of other lengths for each channel, and none for alpha.
  const std::vector<std::vector<float>> weights{
      {0.05f, 0, 0.3f, 0.4f, 0.15f, 0.1f, 9}, {0.2f, 0.3f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f}};
  const auto function = [&](int index, std::vector<float>& result, const std::optional<std::any>&) {
    if (index < 3) result = weights[index];
    return 1.0f;
  };
  const Image input = Image::noise(37, 61);
  for (const VLTR_EdgeMode edge : {VLTR_ADDRESS_CLAMP, VLTR_ADDRESS_BORDER, VLTR_ADDRESS_WRAP}) {
    UnaryKernel kernel(
        queue(), {}, {},
        {.row_weights = function, .column_weights = function, .user_data = std::any(), .edge_mode = edge});
    for (const auto& render : {run, run_in_place}) {
      // Set anew in each round, since the round before left the budget at 1. The huge budget
      // covers all 61 rows at once. Bands need rows beyond their own for the column pass, and the
      // in-place run must not read rows that an earlier band has already overwritten.
      kernel.set_band_budget(std::size_t{1} << 40);
      const Image whole = render(kernel, input);
      kernel.set_band_budget(1);  // As few rows as the weights allow.
      EXPECT_TRUE(near(render(kernel, input), whole, 0)) << "edge mode " << edge;
    }
  }
}

TEST(UnaryKernel, ASmoothBlurOfRadiusZeroWritesZero) {
  std::vector<float> weights;
  // Radius 0 does not mean a copy here: alpha has weights and becomes 0, while the colours have
  // none and stay 1.
  make_smooth_weights(0, weights);
  UnaryKernel kernel(queue(), {}, {}, options_for(3, weights));
  EXPECT_TRUE(near(run_in_place(kernel, Image(9, 5, {1, 1, 1, 1})), Image(9, 5, {1, 1, 1, 0}), 0));
}

TEST(BlurWeights, TheSmoothBellIsPaddedWithZerosAndBounded) {
  std::vector<float> weights;
  make_smooth_weights(1, weights);
  // Before normalising: 4/3 in the middle and 1/8 beside it.
  const std::vector<float> expected{0, 0, 0, 0, 0, 0, 3.0f / 38, 32.0f / 38, 3.0f / 38, 0, 0, 0, 0, 0, 0};
  // The sum before normalising is 4/3 + 2/8 = 19/12, so the middle becomes 16/19 = 32/38 and each
  // neighbour 3/38. Six zeros on either side make 15 weights.
  EXPECT_THAT(weights, testing::Pointwise(testing::FloatNear(1e-6f), expected));

  make_smooth_weights(1e30f, weights);
  // Without a bound the vector would grow with the radius.
  EXPECT_LT(weights.size(), 1000u);
}

TEST(GaussianBlur, DimsAFlatPictureByItsDroppedWeight) {
  // The small weights cut off at 0.001 are not made up for, so white falls to 0.99115. A single
  // radius blurs the colours but not alpha.
  GaussianBlur blur(queue(), {}, {}, 2.0f, {}, VLTR_ADDRESS_CLAMP, 0.001f);
  EXPECT_TRUE(
      near(run_in_place(blur, Image(37, 23, {1, 1, 1, 1})), Image(37, 23, {0.99115f, 0.99115f, 0.99115f, 1}), 1e-5f));
}

TEST(GaussianBlur, AgreesWithTheReferenceAtEveryResolutionAndSize) {
  // The channels have separate radii, and only red and green go through the curve, so the
  // reference gets just their slopes, 4 and 2.
  const Pixel radius{17, 17.5f, 40, 0};
  const ChannelsTransform curve{.slope = {4, 2, 1, 1}, .enabled = {1, 1, 0, 0}, .direction = VLTR_Forward};
  for (const Image& input : {Image::noise(83, 61), Image::noise(3, 40), Image::noise(40, 1), Image::noise(1, 1)}) {
    EXPECT_TRUE(
        near(gaussian_blur(input, radius, curve), reference::gaussian_blur(input, radius, 0.001f, {4, 2}), tolerance))
        << input.width << " x " << input.height;
  }
}

TEST(GaussianBlur, AnAbsurdRadiusCountsAsZeroOrIsCapped) {
  const Image input = Image::noise();
  // Negative, NaN and infinite radii each leave their channel untouched, while 1e30 is capped and
  // still blurs.
  EXPECT_TRUE(near(gaussian_blur(input, {-3, NAN, INFINITY, 0}), input, 0));
  const Image flat = gaussian_blur(input, {1e30f, 1e30f, 1e30f, 0});
  EXPECT_TRUE(near(flat.at(36, 22), flat.at(0, 0), tolerance));
}

}  // namespace
}  // namespace velantor::test

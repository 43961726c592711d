/*
 * Splits a picture into one buffer per channel, merges the buffers into a second picture and
 * compares the two. The holder carries the buffers from the splitter to the merger, so the
 * splitter is processed before its holder is taken. The other tests look at the curve, the edges
 * of reduced buffers and the life of the holder.
 */
#include "kernels/ops/channels.h"

#include <cmath>

#include "support/gpu_test.h"

namespace velantor::test {
namespace {

constexpr PerChannel<bool> all_channels{true, true, true, true};
constexpr Pixel background{0.1f, 0.2f, 0.3f, 0.4f};

/// Splits `input` and merges the buffers into a picture of the colour `background`.
Image split_and_merge(const Image& input, const PerChannel<bool>& mask, const ChannelsTransform& transform = {},
                      const PerChannel<math::float2>& scale = ChannelsDesc::full_scale) {
  // Only the splitter gets the mask; the merger must learn from the holder which channels to leave
  // at the background.
  ChannelsInput splitter(queue(), upload(input), transform, scale, mask);
  splitter.process();
  const Texture destination = upload(Image(input.width, input.height, background));
  ChannelsOutput(queue(), destination, splitter.get_holder(), transform.reversed()).process();
  return download(destination);
}

TEST(Channels, MergingRestoresTheChosenChannelsAndKeepsTheOthers) {
  const Image input = Image::noise();
  EXPECT_TRUE(near(split_and_merge(input, all_channels), input, 0));
  EXPECT_TRUE(near(split_and_merge(input, {true, false, false, true}), input.map([](Pixel p) {
    return Pixel{p[0], background[1], background[2], p[3]};
  }),
                   0));
}

TEST(Channels, TheCurveAppliesToEnabledChannelsOnTheSidesAskedFor) {
  const Image input = Image::noise();
  // Blue has a slope but is disabled, and alpha is enabled with slope 0: both must pass unchanged.
  ChannelsTransform curve{.slope = {3, 2, 5, 0}, .enabled = {1, 1, 0, 1}, .direction = VLTR_Forward};
  EXPECT_TRUE(near(split_and_merge(input, all_channels, curve), input, 1e-4f));

  curve.on_output = false;
  const auto exponential = [](Pixel p) { return Pixel{std::exp2(3 * p[0] - 1), std::exp2(2 * p[1] - 1), p[2], p[3]}; };
  EXPECT_TRUE(near(split_and_merge(input, all_channels, curve), input.map(exponential), 1e-4f));

  // With only the output side on, the reversed curve acts alone: slope 2 turns 0.25 into 0.5.
  curve = {.type = VLTR_pow_linear, .slope = {2}, .enabled = {1}, .direction = VLTR_Forward, .on_input = false};
  const auto root = [](Pixel p) { return Pixel{std::sqrt(p[0]), p[1], p[2], p[3]}; };
  EXPECT_TRUE(near(split_and_merge(input, all_channels, curve), input.map(root), 1e-4f));
}

TEST(Channels, AReducedChannelDoesNotLeakFromTheRightEdgeToTheLeft) {
  // Red shrinks to half size, so a read that wrapped around would bring white into column 0.
  const Image input = Image::generate(37, 23, [](int x, int) { return Pixel{x > 30 ? 1.0f : 0.0f, 0, 0, 1}; });
  const Image result = split_and_merge(input, all_channels, {}, {{{0.5f, 0.5f}, {1, 1}, {1, 1}, {1, 1}}});
  for (int y = 0; y < input.height; ++y) {
    EXPECT_EQ(result.at(0, y)[0], 0);
    EXPECT_NEAR(result.at(36, y)[0], 1, 1e-5);
  }
}

TEST(Channels, BuffersAreRoundedDownToAtLeastOneTexelAndStayWhileTheSizeDoes) {
  // 101 * 0.5 gives 50 and 51 * 0.5 gives 25, while 101 * 0.001 would be 0 and is lifted to 1.
  ChannelsInput splitter(queue(), blank(101, 51), {}, {{{0.5f, 0.5f}, {0.001f, 1}}}, {true, true, false, false});
  splitter.process();
  const auto holder = splitter.get_holder();
  EXPECT_EQ(holder->get_width(0), 50u);
  EXPECT_EQ(holder->get_height(0), 25u);
  EXPECT_EQ(holder->get_size(1), (PlaneSize{1, 51}));
  EXPECT_FALSE(holder->at(2));

  // A source of equal size keeps the holder; another size drops it.
  splitter.set_source(blank(101, 51));
  EXPECT_EQ(splitter.get_holder(), holder);
  splitter.set_source(blank(100, 51));
  EXPECT_FALSE(splitter.get_holder());

  EXPECT_EQ((ChannelsDesc{1, 1}.hash()), 1'010'151'500u);
}

}  // namespace
}  // namespace velantor::test

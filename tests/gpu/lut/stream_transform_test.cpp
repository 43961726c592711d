/*
 * Checks how StreamTransform moves grey and coloured pixels between a stream space and working
 * values, in both directions. The transform helper builds a kernel without textures and lets run
 * supply them. Other tests read the print log table directly, to pin the data apart from its
 * interpolation, and check that cube_lut_cache hands out one cube for different queues. The last
 * test covers the list of spaces.
 */
#include "gpu/lut/stream_transform.h"

#include <array>
#include <cmath>

#include "gpu/gpu_device_cache.h"
#include "gpu/lut/cube_lut_cache.h"
#include "gpu/lut/print_log.h"
#include "gpu/lut/stream_input.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

Image greys(std::initializer_list<float> values) {
  std::vector<Pixel> pixels;
  // An alpha other than 0 or 1 shows whether the transform carries it through unchanged.
  for (const float v : values) pixels.push_back({v, v, v, 0.7f});
  return Image::row(pixels);
}

Image transform(const Image& input, const StreamSpace& space, VLTR_TransformDirection direction, float impact = 1) {
  StreamTransform kernel(queue(), nullptr, nullptr, space, direction, impact);
  return run(kernel, input);
}

TEST(StreamTransform, PassesThroughAndFadesToTheClampedInput) {
  const Image input = greys({-0.5f, 0.3f, 1.5f});
  // The bypass leaves even values outside 0 to 1 alone, while the print log space at impact 0
  // still clamps them, as the next check shows.
  EXPECT_TRUE(near(transform(input, StreamSpace::by_pass(), VLTR_Forward), input, 0));
  EXPECT_TRUE(near(transform(input, print_log_space(), VLTR_Inverse, 0), greys({0, 0.3f, 1}), 0));
  EXPECT_TRUE(StreamTransform(queue(), {}, {}, StreamSpace::by_pass(), VLTR_Inverse).is_identity());
  EXPECT_FALSE(StreamTransform(queue(), {}, {}, print_log_space(), VLTR_Inverse).is_identity());
}

TEST(StreamTransform, FollowsTheLogAndThenTheGammaCurve) {
  StreamSpace space;
  space.transform_func.is_identity = false;
  // Both are continuous at their breaks: sqrt(x) above 1/16, and log2(x) / 8 + 1 above 1/64.
  space.transform_func.cs_params.gamma = {1, 0.5f, 0.0625f, 4, 0, 1, 0.25f};
  space.transform_func.cs_params.log = {1, 2, 0.125f, 1, 1, 0, 1 / 64.0f, 0.25f, 16, 0, 1};
  // Forward undoes the log and then applies the gamma: 0.75 gives 2^-2 = 0.25 and then sqrt(0.25)
  // = 0.5. 0.375 gives 1/32, below the gamma's break, so 4 / 32 = 0.125. 0.1 lies on both straight
  // parts: 0.1 / 16 * 4 = 0.025.
  const Image codes = greys({0.1f, 0.375f, 0.75f, 1}), values = greys({0.025f, 0.125f, 0.5f, 1});
  EXPECT_TRUE(near(transform(codes, space, VLTR_Forward), values, 1e-6f));
  EXPECT_TRUE(near(transform(values, space, VLTR_Inverse), codes, 1e-6f));

  // Without the gamma the log stands alone, so 0.75 stops at 0.25.
  space.transform_func.cs_params.gamma.enabled = 0;
  EXPECT_TRUE(near(transform(greys({0.75f}), space, VLTR_Forward), greys({0.25f}), 1e-6f));
}

TEST(StreamTransform, EncodesAndDecodesPrintLog) {
  const Image encoded = transform(greys({0, 128 / 255.0f, 1}), print_log_space(), VLTR_Inverse);
  // The level is cut off, not rounded, and the map keeps red alone; the other channels are 0 on
  // both sides.
  EXPECT_TRUE(
      near(encoded.map([](Pixel p) { return Pixel{std::floor(p[0] * 255)}; }), Image::row({{23}, {134}, {255}}), 0));

  // The coordinate at which a read without a half-texel correction hits a grid point of a 65-point
  // axis exactly: center(10) * 65 - 0.5 = 10. The result is then a single entry, not a mixture.
  const auto center = [](float index) { return (index + 0.5f) / 65; };
  EXPECT_TRUE(near(transform(Image::row({{center(10), center(20), center(30), 1}}), print_log_space(), VLTR_Inverse),
                   Image::row({{0.281437f, 0.404669f, 0.505989f, 1}}), 1e-5f));
  // -1 and 2 lie outside the table and end at its first and last entry.
  EXPECT_TRUE(near(transform(greys({-1, 0.524926f, 2}), print_log_space(), VLTR_Forward), greys({0, 0.5f, 1}), 0.002f));
}

TEST(PrintLog, DecodesItsKnownEntries) {
  const auto entry = [](int red, int green, int blue) {
    // Four floats an entry, with red fastest: entry(10, 20, 30) is number 10 + 65 * (20 + 65 * 30)
    // = 128060.
    const float* first = print_log_forward_lut().data + 4 * (red + 65 * (green + 65 * blue));
    return Pixel{first[0], first[1], first[2], first[3]};
  };
  EXPECT_TRUE(near(entry(10, 20, 30), {0.034561f, 0.192227f, 0.408823f, 1}, 1e-4f));
  // A channel depends on the others too: red at 48 is 0.840389 here, as on the grey axis, but
  // 0.782870 when green and blue are 0.
  EXPECT_TRUE(near(entry(48, 16, 16), {0.840389f, 0.121789f, 0.121789f, 1}, 1e-4f));
  EXPECT_TRUE(near(entry(64, 1, 0), {0.967763f, 0.007480f, 0, 1}, 1e-6f));
  EXPECT_TRUE(near(entry(64, 64, 0), {0.967763f, 0.967763f, 0, 1}, 1e-6f));

  // Every eighth grid point of the grey axis and of each primary alone.
  constexpr std::array grey{0.0f, 0.015383f, 0.121789f, 0.271430f, 0.458969f, 0.665722f, 0.840389f, 0.947933f, 1.0f};
  constexpr std::array primary{0.0f,      0.065413f, 0.173685f, 0.304887f, 0.460302f,
                               0.628741f, 0.782870f, 0.897778f, 0.967763f};
  for (int step = 0; step < 9; ++step) {
    const int k = 8 * step;
    SCOPED_TRACE(k);
    EXPECT_TRUE(near(entry(k, k, k), {grey[step], grey[step], grey[step], 1}, 2e-6f));
    EXPECT_TRUE(near(entry(k, 0, 0), {primary[step], 0, 0, 1}, 1e-6f));
    EXPECT_TRUE(near(entry(0, k, 0), {0, primary[step], 0, 1}, 1e-6f));
    EXPECT_TRUE(near(entry(0, 0, k), {0, 0, primary[step], 1}, 1e-6f));
  }
  // The grey axis stays at exactly 0 up to point 5, while a primary alone rises from its first
  // step, as the loop below demands.
  EXPECT_TRUE(near(entry(5, 5, 5), {0, 0, 0, 1}, 0));
  EXPECT_TRUE(near(entry(6, 6, 6), {0.000423f, 0.000423f, 0.000423f, 1}, 1e-6f));
  for (int k = 1; k <= 64; ++k) EXPECT_GT(entry(k, 0, 0)[0], entry(k - 1, 0, 0)[0]) << k;
}

TEST(CubeLutCache, SharesOneCubeBetweenQueues) {
  cube_lut_cache cache;
  const auto cube = cache.get(queue(), print_log_space(), VLTR_Inverse);
  EXPECT_EQ(cube->get_lut_size(), 65);
  // The same object is expected although the queue differs. The direction, in contrast, selects
  // another cube.
  EXPECT_EQ(cache.get(gpu_device_cache::instance().get_default_command_queue(), print_log_space(), VLTR_Inverse), cube);
  EXPECT_NE(cache.get(queue(), print_log_space(), VLTR_Forward), cube);
  // A default StreamSpace gets a 3D texture as well.
  EXPECT_EQ(cache.get(queue(), StreamSpace(), VLTR_Forward)->get_texture()->get_type(), TextureDesc::Type::i3d);
}

TEST(StreamInput, ListsEachIdOnce) {
  processor::StreamInput input;
  EXPECT_TRUE(input.add_space(StreamSpace::by_pass()));
  // The id decides, not the name. The refused space leaves nothing behind, so looking up "Other"
  // ends at rec_709_g22.
  EXPECT_FALSE(input.add_space({.id = "by_pass", .name = "Other"}));
  EXPECT_EQ(input.get_space(input.find_space_by_name("By Pass")).id, "by_pass");
  EXPECT_EQ(input.get_space(input.find_space_by_name("Other")).id, "rec_709_g22");
}

}  // namespace
}  // namespace velantor::test

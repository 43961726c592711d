/*
 * Draws a patch made from one synthetic tile on an otherwise blank picture, then counts the marks
 * by their total light or compares two tiles. `draw` builds the bundle and the kernel anew for
 * each call.
 */
#include "kernels/film/patch_kernel.h"

#include "support/encoded_pictures.h"
#include "support/gpu_test.h"

namespace velantor {
namespace {

using test::Image;

/// A white block of 12 by 6 pixels, off the centre of a tile of the given level.
std::vector<std::uint8_t> block_on(int level) {
  cv::Mat tile(32, 32, CV_8UC3, cv::Scalar::all(level));
  // The block covers columns 4 to 15 and rows 20 to 25, so its centre is (10, 23) while the tile's
  // is (16, 16).
  tile(cv::Rect(4, 20, 12, 6)) = cv::Scalar::all(255);
  return test::encode(tile);
}

Image draw(const states::PatchState& type, const std::vector<std::uint8_t>& file, PatchKernel::Options options,
           const std::shared_ptr<FrameGeometry>& frame = {}) {
  // The encoded bytes serve as the id, so tiles with different content get different ids.
  const states::PatchState defaults{.id = std::string(file.begin(), file.end())};
  const auto bundle = std::make_shared<PatchBundle>(defaults, EmbeddedImageTable{file}, 0, std::vector<int>(), 1);
  PatchKernel kernel(test::queue(), type, bundle, options);
  kernel.set_frame_geometry(frame);
  return test::run(kernel, Image(400, 300));
}

TEST(PatchKernel, CountsItsMarksAndSizesThemAgainstTheReference) {
  states::PatchState type{.base_factor = 2, .reference_size = 200, .variation_flags = {false, false, false, false}};
  type.amount.value = 15;
  type.opacity.value = 0.01f;  // So faint that marks which overlap simply add up.
  const auto middle = std::make_shared<FrameGeometry>(FrameGeometry{{0.25f, 0.25f}, {0.5f, 0.5f}});
  const auto count = [&](PatchKernel::Options options) {
    double light = 0;
    for (const test::Pixel& pixel : draw(type, block_on(0), options, middle).pixels) light += pixel[0];
    // The light of one mark: the block doubled to 24 by 12 pixels, at an opacity of 0.01 percent.
    // Dividing the sum by it gives the number of marks, 30 for an amount of 15.
    return light / (24 * 12 * 0.0001 * 255 / 256);
  };
  EXPECT_NEAR(count({}), 30, 0.1);
  EXPECT_NEAR(count({.amount_jitter = true, .freeze = true}), 15, 0.1);

  double least = 30;
  for (int i = 0; i < 12; ++i) least = std::min(least, count({.amount_jitter = true}));
  // The least of twelve jittered counts must not fall below about 20, yet must be clearly under
  // 30, which shows that the count does vary.
  EXPECT_GT(least, 19.9);
  EXPECT_LT(least, 29.1);
}

TEST(PatchKernel, SkippingTheBlackOfATileCutsNothingOffItsMark) {
  states::PatchState type{.reference_size = 400};
  type.amount.value = 40;
  // At level 1 the tile has no black to skip, so its mark is drawn whole and serves as the
  // measure.
  EXPECT_TRUE(test::near(draw(type, block_on(0), {.freeze = true}), draw(type, block_on(1), {.freeze = true}), 0.05f));
}

}  // namespace
}  // namespace velantor

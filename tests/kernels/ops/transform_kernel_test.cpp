/*
 * Checks the transform and warp kernels, which both find for each output pixel the place in the
 * input to read, and give black outside it. The transform is compared with a CPU version of the
 * same mapping, the warp with its matrix and with pixels picked by hand.
 */
#include "kernels/ops/transform_kernel.h"

#include <gmock/gmock.h>

#include <cmath>

#include "kernels/ops/warp_kernel.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

constexpr Pixel black{0, 0, 0, 1};

Image transformed(const Image& image, const TransformKernel::Options& o) {
  // Dividing v by the aspect before the turn and multiplying after it keeps a rotation from
  // shearing a picture that is not square.
  const float aspect = image.width * o.scale_x / (image.height * o.scale_y);
  return Image::generate(image.width, image.height, [&](int x, int y) {
    const float u = x / (image.width - 1.0f) + o.x - 0.5f, v = (y / (image.height - 1.0f) + o.y - 0.5f) / aspect;
    const float px = (std::cos(o.angle) * u + std::sin(o.angle) * v) / o.scale_x + 0.5f;
    const float py = (std::cos(o.angle) * v - std::sin(o.angle) * u) / o.scale_y * aspect + 0.5f;
    // Reads may start up to one texel before the picture but must end at 1. At scale 0.5 the left
    // column reads -0.5 / 0.5 + 0.5 = -0.5 and is black.
    const bool inside = px * image.width > -1 && py * image.height > -1 && px <= 1 && py <= 1;
    return inside ? image.normalized(px, py) : black;
  });
}

TEST(TransformKernel, MovesTurnsAndScalesInPlaceToo) {
  const Image input = Image::noise();
  for (const TransformKernel::Options& options :
       {TransformKernel::Options{}, {0, 0, 0, 0.5f, 0.5f}, {0.1f, -0.2f, 0.7f, 1.3f, 0.8f}}) {
    TransformKernel kernel(queue(), options);
    EXPECT_TRUE(near(run(kernel, input), transformed(input, options), 1e-4f));
    EXPECT_TRUE(near(run_in_place(kernel, input), transformed(input, options), 1e-4f));
  }
}

TEST(TransformKernel, ShrinksToNothingAtAScaleOfZero) {
  // The expected black is given directly, as the reference would compute 0 / 0 for its aspect.
  TransformKernel kernel(queue(), {.angle = 1, .scale_x = 0, .scale_y = 0});
  EXPECT_TRUE(near(run(kernel, Image::noise(6, 4)), Image(6, 4, black), 0));
}

TEST(Warp, MovesTheCornersInwards) {
  const states::Warp inset{{0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.2f}};
  const auto is = [](states::Warp::Matrix expected) { return testing::Pointwise(testing::FloatNear(1e-6f), expected); };
  // Insets of 0.1 on both sides leave a width of 0.8 starting at 0.1; 0.2 leaves 0.6 starting at
  // 0.2. Passing false gives the identity whatever the insets.
  EXPECT_THAT(inset.get_matrix(true), is({0.8f, 0, 0.1f, 0, 0.6f, 0.2f, 0, 0, 1}));
  EXPECT_THAT(inset.get_matrix(false), is({1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(WarpKernel, ReadsWhereTheMatrixPoints) {
  const Image input = Image::noise();
  WarpKernel still(queue(), {});
  EXPECT_TRUE(near(run(still, input), input, 0));

  // A negative inset pushes the right corners out: the width becomes 1 + 1 = 2, so column 5 reads
  // column 10.
  WarpKernel doubling(queue(), {.top_right = {-1, 0}, .bottom_right = {-1, 0}});
  const auto expected = [&](int x, int y) { return 2 * x < input.width ? input.at(2 * x, y) : black; };
  EXPECT_TRUE(near(run(doubling, input), Image::generate(input.width, input.height, expected), 0));
}

}  // namespace
}  // namespace velantor::test

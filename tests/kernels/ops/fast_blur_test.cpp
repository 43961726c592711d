/*
 * Checks the fast blur against CPU references over sizes, radii and both modes, always in place.
 */
#include "kernels/ops/fast_blur.h"

#include <cmath>

#include "kernels/ops/blur_weights.h"
#include "support/gpu_test.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

constexpr float tolerance = 1e-4f;

Image blurred(const Image& input, float radius, FastBlur::Mode mode = FastBlur::Mode::gaussian) {
  FastBlur blur(queue(), {}, {}, radius, mode);
  return run_in_place(blur, input);
}

TEST(FastBlur, AgreesWithTheReferenceAtEveryResolutionAndSize) {
  // Radius 268.8 is wider than the largest picture, and the thin ones run out of pixels even at
  // small radii.
  for (const Image& input : {Image::noise(83, 61), Image::noise(3, 40), Image::noise(40, 1), Image::noise(1, 1)}) {
    for (const float radius : {0.3f, 5.0f, 24.0f, 25.0f, 268.8f}) {
      EXPECT_TRUE(near(blurred(input, radius), reference::fast_blur(input, radius), tolerance))
          << input.width << " x " << input.height << ", radius " << radius;
    }
  }
}

TEST(FastBlur, TheSmoothModeTakesAWiderGaussianUntilItsBellIsFineEnough) {
  const Image input = Image::noise();
  // Radius 2 in smooth mode equals a gaussian of radius 6. At radius 4 the kernel uses a real
  // smooth bell instead, the one made for 11.
  EXPECT_TRUE(near(blurred(input, 2, FastBlur::Mode::smooth), reference::fast_blur(input, 6), tolerance));

  std::vector<float> bell;
  make_smooth_weights(11, bell);
  EXPECT_TRUE(near(blurred(input, 4, FastBlur::Mode::smooth), reference::paired_blur(input, bell), tolerance));
}

TEST(FastBlur, ARadiusThatIsZeroOrAbsurdCopiesAndAHugeOneIsCapped) {
  const Image input = Image::noise();
  // Infinity counts as no blur, but the finite 1e30 is capped and flattens the picture.
  for (const float radius : {0.0f, -4.0f, NAN, INFINITY}) EXPECT_TRUE(near(blurred(input, radius), input, 0)) << radius;
  const Image flat = blurred(input, 1e30f);
  EXPECT_TRUE(near(flat.at(36, 22), flat.at(0, 0), tolerance));
}

}  // namespace
}  // namespace velantor::test

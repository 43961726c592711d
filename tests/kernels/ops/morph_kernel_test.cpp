/*
 * Runs the dilate, erode and saturation average kernels in place and compares them with CPU
 * references. Dilate and erode only pick values that exist, so they must match exactly.
 */
#include "kernels/ops/morph_kernel.h"

#include <limits>

#include "support/gpu_test.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

template <class Morph>
Image morph(const Image& input, int size, int iterations = 1) {
  Morph kernel(queue(), {}, {}, size, iterations);
  return run_in_place(kernel, input);
}

TEST(MorphKernel, AgreesWithTheReference) {
  // Red may fall to -2 and green rise to 3, so a clamp inside the kernels would fail. Alpha varies
  // as well.
  const auto beyond_range = [](Pixel p) { return Pixel{3 * p[0] - 2, 3 * p[1], p[2], p[0]}; };
  for (const Image& input : {Image::noise().map(beyond_range), Image::noise(1, 9), Image::noise(1, 1)}) {
    for (const int size : {0, 2}) {
      EXPECT_TRUE(near(morph<DilateKernel>(input, size), reference::dilate(input, size), 0));
      EXPECT_TRUE(near(morph<ErodeKernel>(input, size), reference::erode(input, size), 0));
      EXPECT_TRUE(near(morph<SaturationAverage>(input, size), reference::saturation_average(input, size), 1e-3f));
    }
  }
}

TEST(MorphKernel, EachIterationWorksOnTheLastResult) {
  const Image input = Image::noise();
  // A second pass that read the source again would give just one dilation.
  DilateKernel twice(queue(), {}, {}, 1, 2);
  EXPECT_TRUE(near(run(twice, input), reference::dilate(reference::dilate(input, 1), 1), 0));
}

TEST(MorphKernel, AnAbsurdWindowCountsAsZeroOrIsCapped) {
  const Image input = Image::noise(100, 3);
  EXPECT_TRUE(near(morph<DilateKernel>(input, -5), input, 0));
  // The cap is 16. In a row of 100 pixels that window does not reach everywhere, so an uncapped
  // minimum would differ.
  EXPECT_TRUE(near(morph<ErodeKernel>(input, std::numeric_limits<int>::max()), reference::erode(input, 16), 0));
}

}  // namespace
}  // namespace velantor::test

/*
 * Compares the edge map with a CPU reference, then checks the meaning of its channels on a picture
 * with one step from black to white.
 */
#include "kernels/ops/edges_detector.h"

#include "support/gpu_test.h"
#include "support/kernels/reference_filters.h"

namespace velantor::test {
namespace {

TEST(EdgesDetector, AgreesWithTheReferenceAlsoAboveWhite) {
  // Red and green can go beyond 1 here, so clamping them on the way in would show. The 1 by 9 and
  // 1 by 1 pictures have neighbours only beyond their edges.
  const auto brighten = [](Pixel p) { return Pixel{p[0] * 2.2f, p[1] * 2.2f, p[2], 1}; };
  for (const Image& input : {Image::noise(), Image::noise().map(brighten), Image::noise(1, 9), Image::noise(1, 1)}) {
    EdgesDetector detector(queue(), {.smoothing = 0.9f, .post_blur = 2, .radius = 3.5f, .edge_strength = 0.7f});
    EXPECT_TRUE(near(run(detector, input), reference::edges(input, 0.9f, 2, 3.5f, 0.7f), 1e-3f));
  }
}

TEST(EdgesDetector, AVerticalEdgeIsRedAndFlatAreasAreBlack) {
  const Image input = Image::generate(37, 23, [](int x, int) {
    return x < 18 ? Pixel{0, 0, 0, 1} : Pixel{1, 1, 1, 1};
  });
  EdgesDetector detector(queue(), {.smoothing = 1, .post_blur = 2, .radius = 3, .edge_strength = 4});
  const Image map = run(detector, input);
  // Column 18 is the first white one. Columns 3 and 33 lie 15 away from it but near the picture's
  // sides, so they also show that the border is not taken for an edge.
  EXPECT_TRUE(near(map.at(18, 11), {1, 0, 0, 0}, 0.01f));
  EXPECT_TRUE(near(map.at(3, 11), {0, 0, 0, 0}, 1e-5f));
  EXPECT_TRUE(near(map.at(33, 11), {0, 0, 0, 0}, 1e-5f));
}

}  // namespace
}  // namespace velantor::test

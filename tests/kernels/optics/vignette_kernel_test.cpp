/*
 * Compares the vignette kernel with a formula in double precision on a flat grey image, so that
 * differences come from the shape and exposure arithmetic alone. Each Case goes both to vignetted,
 * which runs the kernel, and to reference, which computes the expected grey.
 */
#include "kernels/optics/vignette_kernel.h"

#include <cmath>

#include "support/kernels/effect_harness.h"

namespace velantor::test {
namespace {

struct Case {
  const char* name;
  int width, height;
  float size, feather, exposure, ratio, opacity;
  math::float2 center;
};

constexpr float grey = 0.6f;

Image reference(const Case& c) {
  const double aspect = static_cast<double>(c.height) / c.width;
  // In a portrait image the size follows the shorter side: 70 at 23 by 37 gives 0.7 * 23 / 37 =
  // 0.435.
  const double size = c.size / 100 * std::min(1.0, 1 / aspect);
  // Without feather the two edges would coincide, so they are kept 0.0011 apart.
  const double start = size - (c.feather ? c.feather / 100 : 0.0001),
               end = size + (c.feather ? c.feather / 100 : 0.001);
  return Image::generate(c.width, c.height, [&](int x, int y) {
    // A positive ratio stretches the horizontal distance alone, a negative one the vertical: 60
    // multiplies across by 1.6, and -80 multiplies down by 1.8.
    const double across = (1.0 * x / c.width - (c.center.x + 1) / 2) * (1 + std::max(c.ratio, 0.0f) / 100);
    const double down = (1.0 * y / c.height - (c.center.y + 1) / 2) * aspect * (1 - std::min(c.ratio, 0.0f) / 100);
    const Rgb in(grey, 3);
    const Rgb lit =
        mixed(in, in * std::exp2(1.0 * c.exposure), smooth_step(start, end, std::hypot(across, down) / aspect));
    const float value = blended(in, lit, VLTR_Normal, c.opacity / 100)[0];
    return Pixel{value, value, value, 1};
  });
}

Image vignetted(const Case& c, bool dragging = false) {
  State state;
  auto& vignette = state.vignette_options;
  vignette.gradient[0].value = c.size;
  vignette.gradient[1].value = c.feather;
  vignette.exposure.value = c.exposure;
  vignette.ratio.value = c.ratio;
  vignette.opacity.value = c.opacity;
  vignette.position = {c.center, dragging};
  VignetteKernel kernel(queue(), state);
  return run_in_place(kernel, Image(c.width, c.height, {grey, grey, grey, 1}));
}

TEST(VignetteKernel, FollowsTheReference) {
  const Case cases[] = {
      {"defaults", 37, 23, 50, 100, -0.25f, 0, 100, {}},
      {"portrait", 23, 37, 70, 20, -2, 0, 100, {}},
      {"wide, bright, off centre", 37, 23, 30, 40, 2, 60, 70, {0.4f, -0.6f}},
      {"tall and hard", 37, 23, 45, 0, -1, -80, 100, {}},
      {"one pixel", 1, 1, 50, 100, -2, 0, 100, {}},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(vignetted(c), reference(c), quarter_level)) << c.name;
}

// During a drag the feather of 100, exposure of 1 and opacity of 10 give way to 0, -3 and 100,
// while the size of 45 still counts.
TEST(VignetteKernel, ShowsAHardDarkEllipseWhileItsCenterIsDragged) {
  EXPECT_TRUE(near(vignetted({"", 37, 23, 45, 100, 1, 0, 10, {}}, true), reference({"", 37, 23, 45, 0, -3, 0, 100, {}}),
                   quarter_level));
}

}  // namespace
}  // namespace velantor::test

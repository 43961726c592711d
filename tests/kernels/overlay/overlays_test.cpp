/*
 * Runs three kernels on small images with results worked out by hand: one lays a picture over a
 * frame, one paints zones of luminance with a legend, and one marks clipped pixels. The overlay
 * and clipping objects are used again after a change of frame, overlay or limits, so state left
 * from an earlier run would show. A tolerance of 0 asks for exact colours.
 */
#include <stdexcept>

#include "kernels/overlay/clipping_colors_kernel.h"
#include "kernels/overlay/false_colors_kernel.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

constexpr Pixel red{1, 0, 0, 1};
constexpr Pixel blue{0, 0, 1, 1};
constexpr Pixel black{0, 0, 0, 1};
constexpr float tolerance = 0.01f;

Pixel grey(float value) { return {value, value, value, 1}; }

TEST(OverlayKernel, CentersTheImageInEveryFrameInTurn) {
  struct Case {
    int width, height, left, top, placed_width, placed_height;
  };
  // One object serves all the frames, and 28 by 20 comes back after another size, so a stale
  // placement would be noticed. The picture keeps its 7:1 shape: 28 columns give 4 rows, starting
  // at (20 - 4) / 2 = 8. In the 1 by 3 frame a height of 1 / 7 still becomes one row.
  OverlayKernel overlay(queue(), nullptr, nullptr, upload(Image(49, 7, red)), {}, VLTR_Bilinear);
  for (const Case c : {Case{28, 20, 0, 8, 28, 4},
                       {30, 2, 8, 0, 14, 2},
                       {28, 20, 0, 8, 28, 4},
                       {53, 41, 0, 17, 53, 7},
                       {1, 3, 0, 1, 1, 1}}) {
    const Image expected = Image::generate(c.width, c.height, [&](int x, int y) {
      return x >= c.left && x < c.left + c.placed_width && y >= c.top && y < c.top + c.placed_height ? red : black;
    });
    EXPECT_TRUE(near(run_in_place(overlay, Image(c.width, c.height, black)), expected, tolerance)) << c.width;
  }
}

TEST(OverlayKernel, WeighsAlphaOnceAndOpacityTwice) {
  OverlayKernel overlay(queue(), nullptr, nullptr, upload(Image(2, 2, {1, 1, 1, 0.4f})), {.opacity = 0.5f},
                        VLTR_Bilinear);
  // White over black gives 0.4 * 0.5 * 0.5 = 0.1; counting the opacity once would give 0.2.
  EXPECT_TRUE(near(run(overlay, Image(2, 2, black)), Image(2, 2, grey(0.1f)), tolerance));

  overlay.set_overlay(nullptr);
  EXPECT_THROW(run(overlay, Image(2, 2)), std::runtime_error);
}

constexpr Pixel darkest_zone{0.28f, 0.16f, 0.31f, 1};
constexpr Pixel middle_zone{0.59f, 0.64f, 0.59f, 1};
constexpr Pixel second_brightest_zone{0.93f, 0.27f, 0.18f, 1};
constexpr Pixel brightest_zone{0.80f, 0.10f, 0.05f, 1};

// A luminance below 0 must fall into the darkest zone, and 0.99 must not yet reach the brightest
// one.
TEST(FalseColorsKernel, PaintsZonesByLuminance) {
  FalseColorsKernel zones(queue(), {.show_legend = false});
  EXPECT_TRUE(near(run(zones, Image::row({grey(-1), grey(0.06f), grey(0.5f), grey(0.99f), grey(1)})),
                   Image::row({darkest_zone, darkest_zone, middle_zone, second_brightest_zone, brightest_zone}), 0));
}

TEST(FalseColorsKernel, DrawsItsLegendAtTheLeftEdge) {
  FalseColorsKernel zones(queue(), {});
  // A tenth of the legend's own size, with 20 spare rows above it and below.
  const Image view = run_in_place(zones, Image(384, 256, grey(1)));
  // The legend is 256 - 2 * 20 = 216 rows high and runs from bright to dark, so an offset of 108
  // is its middle.
  const int ramp = 19, top = 20;
  EXPECT_TRUE(near(view.at(ramp, top + 20), second_brightest_zone, tolerance));
  EXPECT_TRUE(near(view.at(ramp, top + 108), middle_zone, tolerance));
  EXPECT_TRUE(near(view.at(ramp, top + 195), darkest_zone, tolerance));
  // Beside the ramp the legend's ground covers the painted frame by half. The two points after
  // this one show the frame unmixed.
  EXPECT_TRUE(near(view.at(8, top + 60), mix(brightest_zone, grey(0.5f), 0.5f), tolerance));
  EXPECT_TRUE(near(view.at(8, top), brightest_zone, tolerance));
  EXPECT_TRUE(near(view.at(200, 128), brightest_zone, tolerance));
}

TEST(ClippingColorsKernel, MarksBothLimitsInclusively) {
  const Pixel green{0, 1, 0, 0.5f};
  ClippingColorsKernel clipping(queue(), {0, 0.6f});
  EXPECT_TRUE(near(run(clipping, Image::row({black, grey(0.01f), green, grey(0.61f)})),
                   Image::row({blue, grey(0.01f), green, red}), 0));

  // Pure green has a luma of 0.587. It passed under the limit of 0.6 above and now sits exactly on
  // the limit, so it turns red and keeps its alpha of 0.5.
  clipping.set_options({0.2f, 0.587f});
  EXPECT_TRUE(near(run(clipping, Image::row({grey(0.19f), green})), Image::row({blue, {1, 0, 0, 0.5f}}), 0));
}

}  // namespace
}  // namespace velantor::test

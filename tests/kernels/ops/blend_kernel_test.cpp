/*
 * Blends small pictures on the GPU and compares them with values worked out by hand or on the CPU.
 * The helper uploads the overlay, builds a new kernel for the mode, opacity and optional mask, and
 * runs it on the base. The last test keeps one kernel over two calls instead, because it is about
 * state left from an earlier run.
 */
#include "kernels/ops/blend_kernel.h"

#include "support/gpu_test.h"

namespace velantor::test {
namespace {

Image blend(const Image& base, const Image& overlay, VLTR_BlendingMode mode, float opacity, const Texture& mask = {}) {
  BlendKernel kernel(queue(), {}, {}, upload(overlay), mask, opacity, mode);
  return run(kernel, base);
}

TEST(BlendKernel, WorksOutEachMode) {
  const Image base(3, 2, {0.2f, 0.6f, 0.02f, 1}), overlay(3, 2, {0.9f, 0.3f, 0.6f, 1});
  // The base luma is 0.414 and the gap 0.099, so adding or subtracting the gap keeps each channel
  // between 0 and 1 and no clipping blurs the comparison.
  const float base_luma = 0.299f * 0.2f + 0.587f * 0.6f + 0.114f * 0.02f;
  const float gap = 0.299f * 0.9f + 0.587f * 0.3f + 0.114f * 0.6f - base_luma;
  // Overlay doubles the product where the base is dark, 2 * 0.2 * 0.9 = 0.36, and mirrors that
  // where it is bright, 1 - 2 * 0.4 * 0.7 = 0.44. Add stops at 1 and Subtract at 0.
  const std::pair<VLTR_BlendingMode, Pixel> cases[] = {{VLTR_Normal, {0.9f, 0.3f, 0.6f, 1}},
                                                       {VLTR_Luminosity, {0.2f + gap, 0.6f + gap, 0.02f + gap, 1}},
                                                       {VLTR_Color, {0.9f - gap, 0.3f - gap, 0.6f - gap, 1}},
                                                       {VLTR_Mix, {0.9f, 0.3f, 0.6f, 1}},
                                                       {VLTR_Overlay, {0.36f, 0.44f, 0.024f, 1}},
                                                       {VLTR_Min, {0.2f, 0.3f, 0.02f, 1}},
                                                       {VLTR_Max, {0.9f, 0.6f, 0.6f, 1}},
                                                       {VLTR_Add, {1, 0.9f, 0.62f, 1}},
                                                       {VLTR_Subtract, {0, 0.3f, 0, 1}}};
  for (const auto& [mode, full] : cases) {
    EXPECT_TRUE(near(blend(base, overlay, mode, 1), Image(3, 2, full), 1e-5f)) << mode;
    EXPECT_TRUE(near(blend(base, overlay, mode, 0), base, 0)) << mode;
    // The opacity counts twice.
    const Pixel half = mode == VLTR_Overlay ? Pixel{0.33f, 0.62f, 0.027f, 1} : mix(base.at(0, 0), full, 0.25f);
    // Overlay does not follow the quarter mix: that would give 0.24 for red, not 0.33.
    EXPECT_TRUE(near(blend(base, overlay, mode, 0.5f), Image(3, 2, half), 1e-5f)) << mode;
  }
}

TEST(BlendKernel, PullsLuminosityIntoRangeEvenOnGreys) {
  const Image base = Image::row({{1, 0, 0, 1}, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.3f, 0.3f, 0.3f, 1}});
  const Image overlay = Image::row({{.1f, .1f, .1f, 1}, {.9f, .9f, .9f, 1}, {1.5f, 1.5f, 1.5f, 1}, {-1, -1, -1, 1}});
  // White-ish luma 0.9 on red gives {1.601, 0.601, 0.601}, which is squeezed towards 0.9 until red
  // is 1. The greys have no spread around their luma, so the same squeeze would divide zero by
  // zero.
  const float rest = (0.9f - 0.299f) / 0.701f;
  EXPECT_TRUE(near(blend(base, overlay, VLTR_Luminosity, 1),
                   Image::row({{0.1f / 0.299f, 0, 0, 1}, {1, rest, rest, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}}), 1e-5f));
}

TEST(BlendKernel, ScalesOverlayAndMaskAndHonoursTheirAlpha) {
  const Image base = Image::noise(), mask = Image::noise(5, 3, 2);
  const Image overlay = Image::noise(11, 7, 3).map([](Pixel p) { return Pixel{p[0], p[1], p[2], p[0]}; });
  const Image top = overlay.sampled(base.width, base.height);
  const Image expected = Image::generate(base.width, base.height, [&](int x, int y) {
    // The mask is 5 by 3, so 4 and 2 are its last column and row. Each channel has its own weight.
    const Pixel weight = mask.bicubic(x * 4.0f / (base.width - 1), y * 2.0f / (base.height - 1));
    Pixel pixel = base.at(x, y);
    for (int c = 0; c < 3; ++c) pixel[c] += (top.at(x, y)[c] - pixel[c]) * top.at(x, y)[3] * weight[c];
    return pixel;
  });
  EXPECT_TRUE(near(blend(base, overlay, VLTR_Normal, 1, upload(mask)), expected, 1e-5f));
}

TEST(BlendKernel, ThrowsWithoutAnOverlayEvenAfterARunWithOne) {
  BlendKernel kernel(queue(), blank(2, 2), blank(2, 2), blank(2, 2), nullptr, 1, VLTR_Normal);
  kernel.process();
  kernel.set_overlay(nullptr);
  EXPECT_THROW(kernel.process(), std::runtime_error);
}

}  // namespace
}  // namespace velantor::test

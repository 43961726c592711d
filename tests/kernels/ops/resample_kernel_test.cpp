/*
 * Resizes a small picture with each filter and compares every output pixel with the same filter
 * worked out on the CPU. The first and last output pixels sit on the first and last input texels.
 * A single texel has its own test, because the reference would divide by a width of zero there.
 */
#include "kernels/ops/resample_kernel.h"

#include <cmath>

#include "support/gpu_test.h"

namespace velantor::test {
namespace {

Pixel reference(const Image& image, VLTR_InterpolationMode mode, float x, float y) {
  if (mode == VLTR_Bilinear) return image.bilinear(x, y);
  if (mode == VLTR_Bicubic) return image.bicubic(x, y);
  if (mode == VLTR_Smooth_Bicubic) {
    // The picture is first redrawn with two more texels on each side, so 13 columns become 17 and
    // column 2 holds the old column 0. The bicubic read is shifted by the same margin.
    constexpr int margin = 2;
    const auto tap = [&](int u, int v) {
      return image.normalized((u - margin) / (image.width - 1.0f), (v - margin) / (image.height - 1.0f));
    };
    return Image::generate(image.width + 2 * margin, image.height + 2 * margin, tap).bicubic(x + margin, y + margin);
  }
  Pixel mean{};
  for (int i = 0; i < 9; ++i) {
    // Weights 1, 1/2, 1/3 and so on keep a running mean of the nine texels. The 0.1 makes whole
    // positions lean back: x = 3 averages columns 1 to 3, x = 3.5 columns 2 to 4.
    mean = mix(mean, image.at(std::floor(x - 0.1f) + i % 3 - 1, std::floor(y - 0.1f) + i / 3 - 1), 1.0f / (i + 1));
  }
  mean[3] = 1;
  return mean;
}

TEST(ResampleKernel, AgreesWithEachFilterAtEverySize) {
  const Image input = Image::noise(13, 9).map([](Pixel p) { return Pixel{p[0], p[1], p[2], p[0] * p[1]}; });
  for (const auto mode : {VLTR_Bilinear, VLTR_Bicubic, VLTR_Smooth_Bicubic, VLTR_BoxAverage}) {
    for (const auto& [width, height] : {std::pair{13, 9}, {37, 23}, {5, 4}, {1, 1}}) {
      // An output one pixel wide would divide by zero; with the maximum it reads texel 0.
      const float step_x = 12.0f / std::max(width - 1, 1), step_y = 8.0f / std::max(height - 1, 1);
      const Texture output = blank(width, height);
      ResampleKernel(queue(), upload(input), output, mode).process();
      const auto expected = [&](int x, int y) { return reference(input, mode, x * step_x, y * step_y); };
      EXPECT_TRUE(near(download(output), Image::generate(width, height, expected), 1e-5f)) << mode << " " << width;
    }
  }
}

TEST(ResampleKernel, SpreadsASingleTexel) {
  const Pixel color{0.2f, 0.4f, 0.6f, 1};
  for (const auto mode : {VLTR_Bilinear, VLTR_Bicubic, VLTR_Smooth_Bicubic, VLTR_BoxAverage}) {
    const Texture output = blank(3, 2);
    ResampleKernel(queue(), upload(Image(1, 1, color)), output, mode).process();
    EXPECT_TRUE(near(download(output), Image(3, 2, color), 1e-6f)) << mode;
  }
}

}  // namespace
}  // namespace velantor::test

/*
 * Compares the moved frame with one sampled on the CPU, both in place and into a separate target.
 */
#include "kernels/film/gate_weave_kernel.h"

#include <complex>

#include "support/kernels/effect_harness.h"

namespace velantor::test {
namespace {

TEST(GateWeaveKernel, MovesTheFrameAndKeepsThePictureInTheGaps) {
  const Image picture = Image::noise();
  const double width = picture.width, height = picture.height;
  const states::GateWeave cases[] = {
      {.scale = 0.8f}, {.translate_x = 0.3f, .translate_y = -0.1f}, {.scale = 1.3f, .angle = 0.4f}};
  for (const auto& weave : cases) {
    const Image expected = Image::generate(picture.width, picture.height, [&](int x, int y) {
      // This maps from the output back to the picture, turning about the centre. A scale of 0.8
      // therefore magnifies: column 0 reads from u = 0.1.
      const auto turned = std::complex(x - width / 2, y - height / 2) * std::polar<double>(weave.scale, -weave.angle);
      const double u = turned.real() / width + 0.5 + weave.translate_x;
      const double v = turned.imag() / height + 0.5 + weave.translate_y;
      // Places outside the frame show the unmoved pixel, so in place the kernel must not read what
      // it has already overwritten.
      return u < 0 || u > 1 || v < 0 || v > 1 ? picture.at(x, y) : picture.normalized(u, v);
    });
    GateWeaveKernel kernel(queue(), {.gate_weave = weave});
    EXPECT_TRUE(near(run_in_place(kernel, picture), expected, 4 * quarter_level));
    EXPECT_TRUE(near(run(kernel, picture), expected, 4 * quarter_level));
  }
}

}  // namespace
}  // namespace velantor::test

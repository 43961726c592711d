/*
 * Tests the functions that the OpenCL kernels share, by compiling small expressions against them
 * and running these on the device. An expression sees one input pixel as c and the whole input as
 * image, and its four results replace that pixel. Results are compared with the C++ library, known
 * color values, round trips or sums worked out by hand. The box blur is an entry point of its own
 * and is launched directly.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "gpu/embedded_program.h"
#include "gpu/function.h"
#include "gpu/memory.h"
#include "gpu/opencl/program.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

/// Evaluates an OpenCL C expression of `float4 c` for each input, which is also `image`, in a program of the
/// library alone.
Image evaluate(const std::string& expression, const Image& input) {
  std::string source;
  embeddedKernelSource(source);
  // Cuts the source at the first kernel file and keeps the library in front of it. If the marker
  // is gone, find returns npos and erase throws, so renaming or reordering that file shows up
  // here.
  source.erase(source.find("#line 1 \"gpu/kernels/resample.cl\""));
  source +=
      "__kernel void probe(__global float4* all, __read_only image2d_t image) {"
      "  float4 c = all[get_global_id(0)]; all[get_global_id(0)] = " +
      expression + "; }";

  const opencl::Context context(queue());
  const opencl::OwnedProgram program = opencl::make_program(context, source, "probe");
  const opencl::OwnedKernel kernel(clCreateKernel(program.get(), "probe", nullptr));
  const Memory values = MemoryHolder::Make(queue(), input.pixels);
  // clSetKernelArg takes the address of a handle, so each handle needs a variable of its own.
  const void* handle = values->get_memory();
  const Texture image = upload(input);
  const void* image_handle = image->get_memory();
  const std::size_t count = input.pixels.size();
  clSetKernelArg(kernel.get(), 0, sizeof handle, &handle);
  clSetKernelArg(kernel.get(), 1, sizeof image_handle, &image_handle);
  // Each work item reads and writes its own element alone, so the buffer can serve as input and
  // output at once.
  EXPECT_EQ(clEnqueueNDRangeKernel(context.queue, kernel.get(), 1, nullptr, &count, nullptr, 0, nullptr, nullptr), 0);

  Image output = input;
  EXPECT_FALSE(values->get_contents(output.pixels.data(), values->get_length()));
  return output;
}

TEST(KernelLibrary, PowersAndLogarithmsAreAsGoodAsFloatsAllow) {
  // Each of the four results stays between 0 and 1, so one absolute tolerance suits them all:
  // log2(1 + 15) / 4 is 1 at the upper end.
  const Image input = Image::generate(1001, 1, [](int x, int) { return Pixel{x / 1000.0f}; });
  const Image expected = input.map([](Pixel p) {
    return Pixel{std::pow(p[0], 2.4f), std::pow(p[0], 0.01f), std::log2(1 + 15 * p[0]) / 4, std::exp2(-20 * p[0])};
  });
  EXPECT_TRUE(
      near(evaluate("(float4)(powf(c.xx, (float2)(2.4f, 0.01f)), log2f(1 + 15 * c.x) / 4, exp2f(-20 * c.x))", input),
           expected, 1e-6f));
}

TEST(KernelLibrary, ConvertsColorsToTheirPublishedValuesAndBack) {
  // Red, blue and white. The hue is a fraction of a turn, so blue's 2/3 times 360 gives 240.
  const Image colors = Image::row({{1, 0, 0}, {0, 0, 1}, {1, 1, 1}});
  EXPECT_TRUE(near(evaluate("(float4)(IMPrgb2lab(c.xyz), 360 * IMPrgb2hsv(c.xyz).x)", colors),
                   Image::row({{53.23f, 80.11f, 67.22f, 0}, {32.30f, 79.20f, -107.86f, 240}, {100, 0, 0, 0}}), 0.02f));

  // A round trip alone would pass a pair of functions that share the same wrong constant, which is
  // why fixed values are checked as well.
  const Image noise = Image::noise();
  EXPECT_TRUE(near(
      evaluate("(float4)(IMPyuv_n2rgb(IMPrgb2yuv_n(IMPhsv2rgb(IMPrgb2hsv(IMPlab2rgb(IMPrgb2lab(c.xyz)))))), 1)", noise),
      noise, 0.001f));
}

TEST(KernelLibrary, KnowsPolarLabVideoLevelsAndTheRec2020Curve) {
  const Image colors = Image::row({{1, 0, 0}, {0, 0, 1}});
  // Red's chroma is the length of its a and b, sqrt(80.11² + 67.22²) = 104.57. Blue's angle is
  // negative, -53.71 degrees, and must come out as 306.29. The YUV functions work on a scale of 0
  // to 255, hence the factor.
  EXPECT_TRUE(near(evaluate("(float4)(IMPrgb2lch(c.xyz).yz, IMPrgb2yuv(255 * c.xyz).xz)", colors),
                   Image::row({{104.57f, 40, 81.5f, 240}, {133.81f, 306.29f, 41, 109.8f}}), 0.1f));

  const Image noise = Image::noise();
  EXPECT_TRUE(near(evaluate("(float4)(rec2020_linear_to_rec2020_gamma22(rec2020_gamma22_to_rec2020_linear("
                            "IMPyuv2rgb(IMPrgb2yuv(255 * IMPlch2rgb(IMPrgb2lch(c.xyz)))) / 255)), 1)",
                            noise),
                   noise, 0.002f));
}

TEST(KernelLibrary, MultipliesMatricesRowByColumn) {
  // The left factor is made of turns of c, so that no product is the same the other way round.
  const Image input = Image::row({{1, 2, 3, 4}});
  // Elements 4 to 7 are the second row. The left factor's second row is (2, 3, 4, 1), so the first
  // element is 2 * 1 + 3 * 1 - 4 * 1 + 1 = 2 and the last 2 * 4 + 3 * 16 - 4 * 4 + 1 = 41. Small
  // whole numbers are exact in floats, so the tolerance can be 0.
  EXPECT_TRUE(near(evaluate("float4x4_multiply_float4x4((float16)(c, c.yzwx, c.zwxy, c.wxyz),"
                            "                           (float16)(c, c * c, -c, (float4)1)).s4567",
                            input),
                   Image::row({{2, 9, 22, 41}}), 0));
  // The second row again: (2, 3, 4) times the first column (1, 1, -1) is 2 + 3 - 4 = 1.
  EXPECT_TRUE(near(evaluate("(float4)(float3x3_multiply_float3x3(make_float3x3(c.xyz, c.yzw, c.zwx),"
                            "                                    make_float3x3(c.xyz, c.xyz * c.xyz, -c.xyz)).v[1], 0)",
                            input),
                   Image::row({{1, 8, 21, 0}}), 0));
}

TEST(KernelLibrary, ReadsNeighborsAndFoldsThemBackAtTheEdges) {
  // Red is 10 y + x. A read at whole texel coordinates falls between four texels, half a step before each.
  const Image input = Image::generate(5, 5, [](int x, int y) { return Pixel{10.0f * y + x}; });
  // The first two are the neighbors (1, 1) and (3, 3) of the center. The others would lie at (0,
  // 1) and (5, 3) and are read at (1, 1) and (3, 3) instead; half a step before these the ramp is
  // 5 + 0.5 and 25 + 2.5. The expressions do not use c, so each pixel gets the same answer.
  const Image expected = input.map([](Pixel) { return Pixel{11, 33, 5.5f, 22 + 5.5f}; });
  EXPECT_TRUE(near(evaluate("(float4)(make_Kernel3x3Colors(image, (float2)0.5f, 1.0f).top.leftIntensity,"
                            "         make_Kernel3x3Colors(image, (float2)0.5f, 1.0f).bottom.right.x,"
                            "         make_Kernel3x3Colors(image, (int2)1, 2).top.leftIntensity,"
                            "         make_Kernel3x3Colors(image, (int2)4, 2).bottom.rightIntensity)",
                            input),
                   expected, 0.1f));
}

TEST(KernelLibrary, BoxBlurRepeatsTheEndsOfItsLines) {
  const auto blurred = [](const char* entry_point, CommandEncoder::Size lines, int radius) {
    std::vector<float> values{15, 0, 0, 0, 0, 30};  // Two rows of three.
    const Memory in = MemoryHolder::Make(queue(), values), out = MemoryHolder::Make(queue(), values);
    // One work item handles a whole line, so the grid has one item for each row or column, not for
    // each pixel.
    Function(queue(), entry_point).launch(lines, in, out, 3, 2, radius);
    EXPECT_FALSE(out->get_contents(values.data(), out->get_length()));
    return values;
  };
  using testing::FloatNear, testing::Pointwise;
  // With radius 1 the first row is read as 15, 15, 0, 0, 0, and its means of three are 10, 5 and
  // 0.
  EXPECT_THAT(blurred("box_blur_horizontal_kernel", {1, 2, 1}, 1), Pointwise(FloatNear(1e-4f), {10, 5, 0, 0, 10, 20}));
  // Radius 2 reaches past both ends of a column of two: the first is read as 15, 15, 15, 0, 0
  // around its top, which gives 45 / 5 = 9, and as 15, 15, 0, 0, 0 around its bottom, which gives
  // 6.
  EXPECT_THAT(blurred("box_blur_vertical_kernel", {3, 1, 1}, 2), Pointwise(FloatNear(1e-4f), {9, 0, 12, 6, 0, 18}));
}

}  // namespace
}  // namespace velantor::test

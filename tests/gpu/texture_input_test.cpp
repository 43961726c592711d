/*
 * Feeds small encoded pictures and raw floats to TextureInput and checks the pixels, the errors
 * and the texture that remains. file_of builds three equal pixels with OpenCV and encodes them, so
 * the tests need no picture files. Decoding is also checked alone, without a queue.
 */
#include "gpu/texture_input.h"

#include <gmock/gmock.h>

#include "support/encoded_pictures.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

std::vector<std::uint8_t> file_of(int type, const cv::Scalar& blue_green_red, const char* format = ".png") {
  return test::encode(cv::Mat(1, 3, type, blue_green_red), format);
}

TEST(TextureInput, ScalesEveryLayoutToRgbaFloats) {
  // Integers are divided by 256 or 65536, not by their maximum, so 128 becomes exactly 0.5 and
  // full scale stays just below 1. Blue and red change places, grey fills three channels, and a
  // missing alpha becomes full scale. The quotients are exact floats, hence the tolerance of 0.
  const std::pair<std::vector<std::uint8_t>, Pixel> cases[] = {
      {file_of(CV_8UC3, {64, 128, 255}), {255 / 256.0f, 0.5f, 0.25f, 255 / 256.0f}},
      {file_of(CV_8UC4, {64, 128, 0, 32}), {0, 0.5f, 0.25f, 0.125f}},
      {file_of(CV_16UC1, {16384}), {0.25f, 0.25f, 0.25f, 65535 / 65536.0f}}};
  TextureInput input(queue());
  for (const auto& [file, expected] : cases) {
    ASSERT_FALSE(input.load_from_image(file));
    EXPECT_TRUE(near(download(input.get_texture()), Image(3, 1, expected), 0));
  }
}

TEST(TextureInput, KeepsItsTextureWhenALoadFails) {
  TextureInput input(queue());
  ASSERT_FALSE(input.load_from_data(std::vector<float>(16), 2, 2));
  const Texture loaded = input.get_texture();

  EXPECT_EQ(input.load_from_image(std::vector<std::uint8_t>{1, 2, 3}).code(), 400);
  EXPECT_EQ(input.load_from_image(nullptr, 0).code(), 400);
  EXPECT_EQ(input.load_from_image(file_of(CV_16SC1, {1}, ".tiff")).message(), "Image pixel depth is not supported");
  // 2 by 2 pixels need 16 floats, so 15 are refused. After all these failures the texture must
  // still be the very same object.
  EXPECT_TRUE(input.load_from_data(std::vector<float>(15), 2, 2));
  EXPECT_EQ(input.get_texture(), loaded);
}

TEST(TextureInput, DecodesWithoutADevice) {
  std::vector<std::uint8_t> pixels;
  std::size_t width, height, channels;
  ASSERT_FALSE(TextureInput::decode_image(file_of(CV_16UC3, {256, 512, 1024}), TextureDesc::PixelFormat::uint8, pixels,
                                          width, height, channels));
  EXPECT_EQ(std::tuple(width, height, channels), std::tuple(3, 1, 4));
  // 16-bit samples lose their low byte: 1024 / 256 = 4. Three channels become four, with an alpha
  // of 255.
  EXPECT_THAT(pixels, testing::ElementsAre(4, 2, 1, 255, 4, 2, 1, 255, 4, 2, 1, 255));
}

}  // namespace
}  // namespace velantor::test

/*
 * Checks the path of 8-bit RGB rows to a compact texture and back. One test uploads and downloads
 * directly, one reads the texture through PassKernel as floats, and one downloads a float picture
 * that holds values no level can represent.
 */
#include "gpu/levels.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "gpu/pass_kernel.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

TEST(Levels, EveryLevelSurvivesTheRoundTripInEveryChannel) {
  constexpr std::size_t width = 256, height = 3, stride = 3 * width;
  std::vector<std::uint8_t> levels(stride * height), back(levels.size());
  // The bytes wrap after 255, and pixel x gets 3x + c in channel c. As 3 and 256 share no factor,
  // the 256 pixels of a row take a channel through all 256 levels.
  std::iota(levels.begin(), levels.end(), 0);
  download_levels(queue(), upload_levels(queue(), levels.data(), width, height, stride), back.data(), stride);
  EXPECT_EQ(back, levels);
}

TEST(Levels, AreKeptInFourBytesAPixelAndReadNearlyAsTheirValues) {
  constexpr std::size_t width = 256, height = 1, stride = 3 * width;
  std::vector<std::uint8_t> levels(stride);
  for (std::size_t x = 0; x < width; ++x) levels[3 * x] = levels[3 * x + 1] = levels[3 * x + 2] = x;
  const Texture texture = upload_levels(queue(), levels.data(), width, height, stride);
  EXPECT_EQ(texture->get_length(), 4 * width * height);

  const Texture values = blank(width, height);
  PassKernel(queue(), texture, values, true).process();
  const Image read = download(values);
  for (std::size_t x = 0; x < width; ++x) {
    const float value = level_value(x);
    // One float step either way is allowed. nextafter returns its argument when both are equal, so
    // a value of 0 leaves no room below and a value of 1 none above.
    const float below = std::nextafter(value, 0.0f), above = std::nextafter(value, 1.0f);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_THAT(read.pixels[x][channel], testing::AllOf(testing::Ge(below), testing::Le(above))) << x;
    }
    EXPECT_EQ(read.pixels[x][3], 1);
  }
}

TEST(Levels, ADownloadClampsAndTruncates) {
  Image image(2, 1);
  image.pixels = {{-0.2f, 0.5f, 1.7f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0.999f, 1, 1}};
  std::vector<std::uint8_t> levels(6);
  download_levels(queue(), upload(image), levels.data(), levels.size());
  // 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 = 254.7 gives 254, so nothing is rounded up. NaN
  // becomes 0, and alpha is dropped.
  EXPECT_THAT(levels, testing::ElementsAre(0, 127, 255, 0, 254, 255));
}

}  // namespace
}  // namespace velantor::test

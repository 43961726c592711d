#include "gpu/levels.h"

#include <gmock/gmock.h>

#include <limits>
#include <numeric>
#include <vector>

#include "support/gpu_test.h"

namespace velantor::test {
namespace {

TEST(Levels, EveryLevelSurvivesTheRoundTripInEveryChannel) {
  constexpr std::size_t width = 256, height = 3, stride = 3 * width;
  std::vector<std::uint8_t> levels(stride * height), back(levels.size());
  std::iota(levels.begin(), levels.end(), 0);
  download_levels(queue(), upload_levels(queue(), levels.data(), width, height, stride), back.data(), stride);
  EXPECT_EQ(back, levels);
}

TEST(Levels, ADownloadClampsAndTruncates) {
  Image image(2, 1);
  image.pixels = {{-0.2f, 0.5f, 1.7f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0.999f, 1, 1}};
  std::vector<std::uint8_t> levels(6);
  download_levels(queue(), upload(image), levels.data(), levels.size());
  EXPECT_THAT(levels, testing::ElementsAre(0, 127, 255, 0, 254, 255));
}

}  // namespace
}  // namespace velantor::test

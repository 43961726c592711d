/*
 * Compares GPU histograms with counts made on the CPU or worked out by hand. Channels 0 to 2 are
 * red, green and blue, and channel 3 is luma, not alpha. Bin 0 holds values of zero and below, and
 * bin n those above (n - 1) / 256 up to n / 256.
 */
#include "gpu/histogram_image.h"

#include <gmock/gmock.h>

#include <cmath>

#include "gpu/lut/print_log.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

Histogram count(const Image& image, const HistogramImage::Options& options = {}) {
  HistogramImage counter(queue(), upload(image), options);
  counter.process();
  return counter.get_histogram();
}

TEST(HistogramImage, CountsEveryPixelOnce) {
  Image image = Image::noise(300, 70);
  // These pixels sit on the edges: -1 counts as 0 and 7 as 1, 0.5 falls into bin 128, and 255 /
  // 256 into bin 255, the last.
  image.pixels[0] = {0, -1, 1, 1};
  image.pixels[1] = {0.5f, 7, 255 / 256.0f, 1};

  std::vector<Histogram::Channel> expected(4, Histogram::Channel(257));
  for (Pixel p : image.pixels) {
    p[3] = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    for (int c = 0; c < 4; ++c) ++expected[c][std::ceil(std::clamp(p[c], 0.0f, 1.0f) * 256)];
  }
  const Histogram histogram = count(image);
  for (int c = 0; c < 4; ++c) {
    // Values above 255 / 256 land in the 257th bin, for which the histogram has no place.
    expected[c].pop_back();
    // A luma on the very edge of a bin may round either way.
    EXPECT_THAT(histogram.get_channel(c), testing::Pointwise(testing::FloatNear(c == 3), expected[c]));
  }
}

TEST(HistogramImage, CountsNotANumberAsBlack) {
  // One color fills all three pixels. Its luma is not a number either, so channel 3 must count 3
  // in bin 0 as well.
  const Histogram histogram = count(Image(3, 1, {NAN, -NAN, 0, 1}));
  for (int c = 0; c < 4; ++c) EXPECT_EQ(histogram.get_channel(c)[0], 3);
}

TEST(HistogramImage, FollowsItsOptions) {
  const Image green(2, 2, {0, 1, 0, 1});
  // Bin 184 fits a green weight of about 0.715; the default 0.587 would give bin 151.
  EXPECT_EQ(count(green, {.luma_type = VELANTOR_LUMA_TYPE_YUV}).get_channel(3)[184], 4);
  EXPECT_EQ(count(green, {.transform = {true, print_log_space(), VLTR_Inverse}}).get_channel(0)[24], 4);

  const Image ramp = Image::generate(256, 4, [](int x, int) { return Pixel{x / 256.0f}; });
  Histogram::Channel expected(256, 4);
  expected[0] = expected[254] = expected[255] = 0;
  expected[1] = 3;
  // The trims are measured in bins and may be fractions: 1.25 empties bin 0 and takes a quarter of
  // the 4 in bin 1, leaving 3, and 2 empties the last two.
  EXPECT_EQ(count(ramp, {.trim_edges = true, .trim_low = 1.25f, .trim_high = 2}).get_channel(0), expected);
}

TEST(Histogram, ScalesToAHeightUnlessItIsEmpty) {
  EXPECT_THAT(scale_to_height({1, 4}, 2), testing::ElementsAre(0.5f, 2));
  // An empty histogram has no peak to divide by and must stay zero.
  EXPECT_THAT(scale_to_height({0, 0}, 2), testing::ElementsAre(0, 0));
}

}  // namespace
}  // namespace velantor::test

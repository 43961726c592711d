/*
 * Decodes the gate and perforation images of seven film formats and measures them against a table
 * of expected geometry. The parameter is an index: the fixture pairs a row of formats with the
 * catalogue entry at the same position, so both must keep the same order. One test measures the
 * open window and its corners through the alpha channel, the other counts the holes along each
 * strip.
 */
#include "overscan/film_gate_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "support/encoded_pictures.h"

namespace velantor {
namespace {

struct Format {
  const char* id;
  cv::Size frame;
  cv::Rect window;
  int strip_width;
  bool left, right;
  int holes;
  float exposure_offset;
};

const Format formats[] = {
    {"film_gates_super_8mm_133", {4096, 2254}, {780, 50, 2860, 2154}, 1077, true, false, 1, 0},
    {"film_gates_standard_16mm_137", {4096, 2254}, {620, 50, 2870, 2154}, 663, true, true, 1, 0},
    {"film_gates_super_16mm_166", {4420, 2254}, {580, 50, 3680, 2154}, 663, true, false, 1, 0},
    {"film_gates_ultra_16mm_185", {4096, 2254}, {380, 200, 3360, 1850}, 663, false, true, 1, 0},
    {"film_gates_academy_super_35mm_137", {4096, 2254}, {620, 50, 2870, 2154}, 791, true, true, 4, 1},
    {"film_gates_widescreen_35mm_185", {4096, 1654}, {624, 36, 2866, 1580}, 790, true, true, 3, 1},
    {"film_gates_ultra_panavision_65mm_276", {8400, 2808}, {590, 50, 7210, 2700}, 790, true, true, 5, 1}};

// The set compares whole files, so an image listed twice counts once.
std::size_t count_different(const EmbeddedImageTable& images) {
  std::set<std::vector<std::uint8_t>> files;
  for (const EncodedImage image : images) files.emplace(image.begin(), image.end());
  return files.size();
}

// Decodes the last image of the definition and takes channel 3, its alpha.
cv::Mat alpha_of(const GateDefinition& definition) {
  cv::Mat alpha;
  cv::extractChannel(test::decode(definition.images->back()), alpha, 3);
  return alpha;
}

class Catalogue : public testing::TestWithParam<int> {
 protected:
  const Format& expected_ = formats[GetParam()];
  const OverscanBundleDefinition& format_ = film_gate_catalogue().at(GetParam());
};

TEST_P(Catalogue, GatesAreOpenInTheWindowWithTheCornersOfTheirShape) {
  const cv::Rect window = expected_.window;
  EXPECT_EQ(format_.id, expected_.id);
  EXPECT_EQ(cv::Size(format_.frame_size.x, format_.frame_size.y), expected_.frame);
  EXPECT_EQ(
      cv::Rect(format_.window.top_left.x, format_.window.top_left.y, format_.window_size().x, format_.window_size().y),
      window);
  EXPECT_EQ(format_.exposure_offset, expected_.exposure_offset);

  int last_corner = 0;
  // The shapes go from sharp to rounded, so each must cover more of the window's corner than the
  // one before. Starting from 0 means that even the sharp shape covers the corner pixel itself.
  for (const char* shape : {"film_gate_neat_sharp", "film_gate_neat_normal", "film_gate_neat_rounded"}) {
    SCOPED_TRACE(shape);
    const GateDefinition& gate = format_.find_gate(shape);
    EXPECT_EQ(count_different(*gate.images), 10u);
    const cv::Mat open = alpha_of(gate) < 128;
    ASSERT_EQ(open.size(), expected_.frame);
    // Up to 3% of the window may be covered, which leaves room for corners and uneven edges.
    // Outside it, open pixels may add up to 0.5% of the window's area.
    EXPECT_NEAR(cv::countNonZero(open(window)), window.area(), 0.03 * window.area());
    EXPECT_NEAR(cv::countNonZero(open), cv::countNonZero(open(window)), 0.005 * window.area());

    // Counts steps along the diagonal from the window's top left corner to the first open pixel; a
    // rounder corner takes more of them.
    int corner = 0;
    while (!open.at<std::uint8_t>(window.y + corner, window.x + corner)) ++corner;
    EXPECT_GT(corner, last_corner);
    last_corner = corner;
  }

  // The empty gate has one image, transparent throughout.
  const GateDefinition& none = format_.find_gate("film_gate_empty");
  EXPECT_EQ(none.images->size(), 1u);
  EXPECT_EQ(cv::countNonZero(alpha_of(none)), 0);
}

TEST_P(Catalogue, StripsHaveTheHolesOfTheirGauge) {
  for (const GateDefinition* strip : {&format_.negative_perforation, &format_.positive_perforation}) {
    EXPECT_EQ(strip->left, expected_.left);
    EXPECT_EQ(strip->right, expected_.right);
    EXPECT_EQ(count_different(*strip->images), 10u);
    const cv::Mat alpha = alpha_of(*strip);
    // The size is asserted before pixels are read: column 360 lies inside even the narrowest
    // strip, which is 663 wide.
    ASSERT_EQ(alpha.size(), cv::Size(expected_.strip_width, expected_.frame.height));

    // The film repeats, so the row before the first is the last.
    const auto in_hole = [&](int row) { return alpha.at<std::uint8_t>(row % alpha.rows, 360) > 128; };
    int holes = 0;
    // Counts the steps from film into a hole, so a hole cut in two by the end of the strip counts
    // once. Here a hole is opaque, whereas a gate's opening is transparent.
    for (int row = 0; row < alpha.rows; ++row) holes += !in_hole(row) && in_hole(row + 1);
    EXPECT_EQ(holes, expected_.holes);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Catalogue, testing::Range(0, 7));

}  // namespace
}  // namespace velantor

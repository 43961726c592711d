/*
 * Renders film damage over a flat grey picture and judges the result by its pixels. `Marks`
 * measures how much light or dark the damage adds, and `steepness` tells which way it runs. The
 * tests change sliders through `damage_`, a reference into `state_`, and each `render` builds a
 * new kernel from that state. Frozen marks therefore have to outlive a kernel, which they do until
 * the shared patch parameter cache is cleared.
 */
#include "kernels/film/film_damage_kernel.h"

#include <cmath>
#include <span>
#include <tuple>

#include "overscan/patch_params_cache.h"
#include "support/gpu_test.h"

namespace velantor {
namespace {

using test::Image;
using test::Pixel;

constexpr Pixel grey{0.5f, 0.5f, 0.5f, 1};

/// How much lighter and how much darker than grey a picture is, on average.
struct Marks {
  double light = 0, dark = 0;

  explicit Marks(const Image& image) {
    // Only green is read. A pixel of exactly 0.5 falls in the dark branch but adds 0, so an
    // untouched picture scores 0 on both sides and exact comparisons with 0 work.
    for (const Pixel& pixel : image.pixels) (pixel[1] > 0.5f ? light : dark) += std::abs(pixel[1] - 0.5f);
    light /= image.pixels.size();
    dark /= image.pixels.size();
  }
};

/// How much more the green changes from column to column than from row to row: above 1 for marks that run down the
/// picture, below 1 for those that run across it.
double steepness(const Image& image) {
  double across = 0, down = 0;
  // The last row and column are left out so that each visited pixel has both neighbours. A picture
  // without marks gives 0 / 0, a NaN that fails either comparison in the scratch test.
  for (int y = 0; y + 1 < image.height; ++y) {
    for (int x = 0; x + 1 < image.width; ++x) {
      across += std::abs(image.at(x + 1, y)[1] - image.at(x, y)[1]);
      down += std::abs(image.at(x, y + 1)[1] - image.at(x, y)[1]);
    }
  }
  return across / down;
}

class FilmDamage : public testing::Test {
 protected:
  FilmDamage() {
    // Freezing makes renders repeatable, which the exact comparisons below rely on. Tests that
    // need fresh marks turn it off themselves.
    damage_.enabled = damage_.freeze = true;
    for_all_types(&states::PatchState::amount, 60);
  }

  // The pointer to member picks the slider, so one loop serves amount, scale, size balance and
  // negative balance.
  void for_all_types(states::MappedRange states::PatchState::*slider, float value) {
    for (auto& type : damage_.damage_types) (type.*slider).value = value;
  }

  Image render(int width = 600, int height = 400, const Texture& mask = {}) {
    FilmDamageKernel kernel(test::queue(), state_);
    kernel.set_overscan_mask(mask);
    return test::run(kernel, Image(width, height, grey));
  }

  State state_;
  states::FilmDamage& damage_ = state_.film_damage;
};

TEST_F(FilmDamage, DrawsOnlyTheTypesThatAreOnAndKnown) {
  for (auto& type : damage_.damage_types) type.enabled = false;
  // This type is added after the loop, so it is not turned off with the others and has to be
  // ignored for its id.
  damage_.damage_types.push_back({.id = "unknown"});
  EXPECT_TRUE(test::near(render(), Image(600, 400, grey), 0));
  for (auto& type : std::span(damage_.damage_types).first(3)) {
    type.enabled = true;
    EXPECT_GT(Marks(render()).light, 0) << type.id;
    type.enabled = false;
  }
}

TEST_F(FilmDamage, FrozenMarksStayUntilTheyAreRefreshed) {
  const Image first = render();
  EXPECT_TRUE(test::near(render(), first, 0));

  damage_.total_amount.value = 50;
  const Image more = render();
  // With the marks frozen, a larger total may only add to those already there. As the marks are
  // light, no pixel may get darker, apart from rounding.
  for (std::size_t i = 0; i < more.pixels.size(); ++i) ASSERT_GE(more.pixels[i][1], first.pixels[i][1] - 1e-6f);
  EXPECT_GT(Marks(more).light, 1.1 * Marks(first).light);

  // The settings are the same as for `more`, so only the emptied cache can make the marks differ.
  impl::patch_params_cache_instance().clear();
  EXPECT_FALSE(test::near(render(), more, 0.05f));
  damage_.freeze = false;
  EXPECT_FALSE(test::near(render(), render(), 0.05f));
}

TEST_F(FilmDamage, ASmallPictureShowsTheMarksOfALargeOneInProportion) {
  const Image large = render(2400, 1600);
  const Image reduced = Image::generate(600, 400, [&](int x, int y) {
    Pixel mean{0, 0, 0, 0};
    // A running mean over a block of 4 by 4 pixels: weights of 1, 1/2, 1/3 and so on leave all
    // sixteen with an equal share. The remainder of i gives the column, the quotient the row.
    for (int i = 0; i < 16; ++i) mean = test::mix(mean, large.at(4 * x + i % 4, 4 * y + i / 4), 1.0f / (i + 1));
    return mean;
  });
  const Image small = render();
  EXPECT_TRUE(test::near(small, reduced, 0.15f));
  EXPECT_NEAR(Marks(small).light / Marks(large).light, 1, 0.05);
}

TEST_F(FilmDamage, EachSliderDoesWhatItSays) {
  const Marks normal(render());
  EXPECT_EQ(normal.dark, 0);
  damage_.opacity.value = 50;
  EXPECT_NEAR(Marks(render()).light / normal.light, 0.5, 0.02);
  damage_.opacity.value = 100;

  const auto is_colored = [&] {
    return std::ranges::any_of(render().pixels, [](const Pixel& p) { return std::abs(p[0] - p[2]) > 1e-5f; });
  };
  EXPECT_TRUE(is_colored());
  damage_.chromaticity.value = 0;
  EXPECT_FALSE(is_colored());

  // The sliders stay at 100 after their turn, so size balance is measured with the scale already
  // at its top.
  for (const auto slider : {&states::PatchState::scale, &states::PatchState::size_balance}) {
    for_all_types(slider, 0);
    const double least = Marks(render()).light;
    for_all_types(slider, 100);
    EXPECT_GT(Marks(render()).light, 2 * least);
  }

  for_all_types(&states::PatchState::negative_balance, 100);
  const Marks black(render());
  EXPECT_EQ(black.light, 0);
  EXPECT_GT(black.dark, 0);
}

TEST_F(FilmDamage, ScratchesRunAlongTheFilmThatTheGateShows) {
  for (auto& type : damage_.damage_types) type.enabled = type.id == "scratches";
  using states::Overscan;
  // The orientation counts only while the gate is on: of the four combinations, just the
  // horizontal film behind a gate has scratches that run across.
  for (const auto& [gate, orientation, down] : {std::tuple{false, Overscan::vertical, true},
                                                {true, Overscan::vertical, true},
                                                {false, Overscan::horizontal, true},
                                                {true, Overscan::horizontal, false}}) {
    SCOPED_TRACE(testing::Message() << "gate " << gate << ", orientation " << orientation);
    state_.overscan.enabled = gate;
    state_.overscan.film_orientation = orientation;
    for (const bool frozen : {true, false}) {
      damage_.freeze = frozen;
      const double steep = steepness(render());
      if (down) {
        EXPECT_GT(steep, 2);
      } else {
        EXPECT_LT(steep, 0.5);
      }
    }
  }
}

TEST_F(FilmDamage, TheGateMaskConfinesTheMarks) {
  const Image everywhere = render();
  // The 1 by 1 white image passed as `left` for the mask relies on `at` giving its only pixel for
  // places outside it.
  const auto on_left = [](const Image& left, Pixel right) {
    return Image::generate(600, 400, [&](int x, int y) { return x < 300 ? left.at(x, y) : right; });
  };
  const Texture mask = test::upload(on_left(Image(1, 1, {1, 1, 1, 1}), {0, 0, 0, 1}));
  EXPECT_TRUE(test::near(render(600, 400, mask), on_left(everywhere, grey), 0));
}

TEST_F(FilmDamage, WildValuesDrawNoMoreThanTheSlidersCan) {
  for_all_types(&states::PatchState::amount, 128);
  damage_.total_amount.value = 50;
  const Image most = render();
  for_all_types(&states::PatchState::amount, 1e30f);
  EXPECT_TRUE(test::near(render(), most, 0));

  for_all_types(&states::PatchState::scale, 1e30f);
  // Ten thousand copies of one type at a huge scale must still leave the average lightening under
  // 0.05, so the load has to be bounded as a whole and not only per slider.
  damage_.damage_types.resize(10000, damage_.damage_types.front());
  EXPECT_LT(Marks(render()).light, 0.05);
}

}  // namespace
}  // namespace velantor

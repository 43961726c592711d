/*
 * Checks that safe_options puts defaults in place of numbers that cannot be worked with but leaves
 * unusual, usable ones alone, and that bounded always ends inside its limits for NaN and infinity.
 */
#include "kernels/safe_options.h"

#include <gtest/gtest.h>

#include <limits>

namespace velantor {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(SafeOptions, UnusableNumbersTakeTheirDefaults) {
  State state;
  state.film.iso_index = nan;
  state.print_options.print_media.iso_index = -infinity;
  state.print_options.print_density = 0;
  state.halation_options.basic_size = -1080;
  state.halation_options.local_diffusion.value = 3e38f;  // Finite, but not once it is mapped.
  state.bloom_options.impact.max = infinity;
  // Each 5 is finite, so it is the combination that must be refused, and the value returns to 20.
  state.grain_options.amount = {5, 5, 5};
  state.grain_options.canvas_size.width = infinity;
  state.overscan.scale.value = nan;
  // Spoiling the last entry shows that the check reaches to the end of a list.
  state.film_damage.damage_types.back().amount.value = nan;

  const State safe = safe_options(state);
  const State defaults;
  EXPECT_EQ(safe.film.iso_index, 0);
  EXPECT_EQ(safe.print_options.print_media.iso_index, 0);
  EXPECT_EQ(safe.print_options.print_density, 4);
  EXPECT_EQ(safe.halation_options.basic_size, 1080);
  EXPECT_EQ(safe.halation_options.local_diffusion.value, 15);
  EXPECT_EQ(safe.bloom_options.impact.max, 100);
  EXPECT_EQ(safe.grain_options.amount.value, 20);
  EXPECT_EQ(safe.grain_options.canvas_size.width, 5200);
  EXPECT_EQ(safe.overscan.scale.value, 0);
  EXPECT_EQ(safe.film_damage.damage_types.back().amount.value, defaults.film_damage.damage_types.back().amount.value);
}

// Both values must come back exactly, not pulled to the end of a range.
TEST(SafeOptions, ValuesBeyondTheirSlidersStay) {
  State state;
  state.grain_options.scale.value = 0.07f;
  state.vignette_options.exposure.value = -5;

  const State safe = safe_options(state);
  EXPECT_EQ(safe.grain_options.scale.value, 0.07f);
  EXPECT_EQ(safe.vignette_options.exposure.value, -5);
}

// std::clamp would return NaN, because comparisons with it are false. bounded must give the lower
// limit instead, while infinity ends at the upper one.
TEST(SafeOptions, BoundedNeverLetsNaNThrough) {
  EXPECT_EQ(bounded(nan, 1, 9), 1);
  EXPECT_EQ(bounded(infinity, 1, 9), 9);
}

}  // namespace
}  // namespace velantor

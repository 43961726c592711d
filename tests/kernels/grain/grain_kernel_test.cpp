/*
 * Tests film and scan grain, whose pattern changes from run to run, by comparing statistics
 * instead of pixels. The same formulas are evaluated on the CPU to build a reference picture, and
 * `Statistics` reduces both to mean, deviation, roughness and chroma. `render` stacks twelve runs
 * to steady these numbers. Where an exact comparison is wanted, the timer is fixed first. The
 * typed tests at the end hold both kernels to the same general rules.
 */
#include <numeric>

#include "kernels/grain/film_grain_kernel.h"
#include "kernels/grain/scan_grain_kernel.h"
#include "support/gpu_test.h"
#include "support/kernels/grain_reference.h"

namespace velantor::test {
namespace {

constexpr int width = 203, height = 121;
/// `grain_response` of the default amount.
constexpr float default_amount = 0.3408f;

Image flat(float grey, int w = width, int h = height) { return Image(w, h, {grey, grey, grey, 1}); }

/// In 8-bit levels.
struct Statistics {
  explicit Statistics(const Image& image) {
    const auto average = [&](auto term) {
      double sum = 0;
      for (int y = 0; y < image.height; ++y) {
        // Each term gets a pixel and its right neighbour, so the last column asks `at` for a place
        // just past the edge.
        for (int x = 0; x < image.width; ++x) sum += term(image.at(x, y), image.at(x + 1, y));
      }
      return sum / image.pixels.size();
    };
    const auto square = [](double value) { return 255 * value * 255 * value; };
    // The mean has to come first, because the deviation below reads it. It is kept in 8-bit
    // levels, hence the division by 255 there.
    mean = 255 * average([](Pixel p, Pixel) { return p[0]; });
    deviation = std::sqrt(average([&](Pixel p, Pixel) { return square(p[0] - mean / 255); }));
    roughness = std::sqrt(average([&](Pixel p, Pixel next) { return square(p[0] - next[0]); }));
    chroma = std::sqrt(average([&](Pixel p, Pixel) { return square(p[1] - p[2]); }));
  }

  double mean, deviation;
  double roughness;  ///< From one pixel to the next, which tells the size of the grain.
  // The difference of green and blue, which is 0 for grey grain.
  double chroma;
};

void expect_alike(const Statistics& actual, const Statistics& expected) {
  // The spreads may differ by a tenth of the expected value, but the mean by two levels whatever
  // its size.
  constexpr double share = 0.1;
  EXPECT_NEAR(actual.mean, expected.mean, 2);
  EXPECT_NEAR(actual.deviation, expected.deviation, share * expected.deviation);
  EXPECT_NEAR(actual.roughness, expected.roughness, share * expected.roughness);
  EXPECT_NEAR(actual.chroma, expected.chroma, share * expected.chroma);
}

/// The default "Negative" grain on a grey, from a field with `factor` texels for each pixel.
Image film_grain_reference(float grey, float factor, float generator_scale, float magnification) {
  const float w = width * factor, h = height * factor, timer = 0.37f, cluster = 1.6f, unit = 1 / 256.0f / cluster;
  const auto texel = [&](float x, float y) {
    const grain::Point uv{std::clamp(x, 0.0f, w - 1) / w / generator_scale,
                          std::clamp(y, 0.0f, h - 1) / h / generator_scale};
    const auto p = grain::lattice(uv, grain::snoise(timer, {uv[0], timer, uv[1], timer})[0], w, h, cluster);
    // The tone chooses between two noise layers: black takes the first, white the second, and
    // greys a mixture.
    const float red = std::lerp(grain::pnoise(p, 0, timer, unit), grain::pnoise(p, 1, timer / 2, unit), grey);
    // Green and blue are half red and half a layer of their own, so the channels vary together and
    // the grain is only partly coloured.
    return Pixel{red, (red + grain::pnoise(p, 1, timer, unit)) / 2, (red + grain::pnoise(p, 2, timer, unit)) / 2};
  };
  return Image::generate(width, height, [&](int x, int y) {
    Pixel mean{};
    // A running mean over 3 by 3 texels around the place that is read. The last column lands on x
    // = w, one past the last texel, which is why `texel` clamps.
    for (int tap = 0; tap < 9; ++tap) {
      mean = mix(mean,
                 texel(std::floor(x * w / magnification / (width - 1)) + tap % 3 - 1,
                       std::floor(y * h / magnification / (height - 1)) + tap / 3 - 1),
                 1.0f / (tap + 1));
    }
    // Moves the noise from around 0 to around 0.5 before laying it over the grey.
    for (float& value : mean) value = grain::overlay(grey, value + 0.5f, default_amount, 1);
    return mean;
  });
}

/// Several renders, one below the other, so that chance evens out.
template <class Grain>
Image render(const State& state, const Image& input) {
  Grain kernel(queue(), state);
  Image all(input.width, 0);
  for (int i = 0; i < 12; ++i) {
    // Appending whole rows puts the run below the previous ones. The height must grow with the
    // pixels, as `Image` is filled by hand here.
    std::ranges::copy(run_in_place(kernel, input).pixels, std::back_inserter(all.pixels));
    all.height += input.height;
  }
  return all;
}

TEST(FilmGrain, HasTheStatisticsOfItsFormulas) {
  struct Case {
    float grey, factor, size, generator_scale, magnification;
  };
  // Above a factor of 3 only the texels that are read are worked out.
  for (const Case c : {Case{0.5f, 1, 1, 1, 1}, {0.1f, 2, 1, 1, 1}, {0.9f, 25, 1, 1, 1}, {0.5f, 1, 48, 1.4f, 2.5f}}) {
    // Only the last case has size 48, and it is the one whose reference uses a generator scale of
    // 1.4 and a magnification of 2.5.
    SCOPED_TRACE(testing::Message() << "grey " << c.grey << ", factor " << c.factor << ", size " << c.size);
    State state;
    state.grain_options.canvas_size = {width * c.factor, height * c.factor};
    state.grain_options.scale.value = c.size;
    expect_alike(Statistics(render<FilmGrainKernel>(state, flat(c.grey))),
                 Statistics(film_grain_reference(c.grey, c.factor, c.generator_scale, c.magnification)));
  }
}

TEST(FilmGrain, IsTheSameWhenItsFieldIsWorkedOutInBands) {
  struct Case {
    float factor, size;
  };
  // Dense, sparse and coarse fields, the last magnified.
  for (const Case c : {Case{1.35f, 1}, {25, 1}, {0.3f, 1}, {1.35f, 48}}) {
    SCOPED_TRACE(testing::Message() << "factor " << c.factor << ", size " << c.size);
    State state;
    state.grain_options.canvas_size = {width * c.factor, height * c.factor};
    state.grain_options.scale.value = c.size;
    FilmGrainKernel kernel(queue(), state);
    // With the timer fixed, two runs give the same grain. Otherwise they would differ by chance
    // and the exact comparison below would mean nothing.
    kernel.set_timer(0.37f);
    // The tones of the picture shape the grain.
    const Image input = Image::noise(width, height);
    for (const auto& render : {run, run_in_place}) {
      kernel.set_field_budget(std::size_t{1} << 40);
      const Image whole = render(kernel, input);
      // The smallest budget forces the field into bands, while the huge one above lets it be
      // worked out whole. The results must agree to the last bit.
      kernel.set_field_budget(1);
      EXPECT_TRUE(near(render(kernel, input), whole, 0));
    }
  }
}

TEST(FilmGrain, IsTwiceAsStrongOnNegativeAsOnPositive) {
  State state;
  EXPECT_NEAR(Statistics(render<FilmGrainKernel>(state, flat(128 / 255.0f))).deviation, 12, 1.5);
  state.grain_options.resolution_type = states::Grain::positive;
  EXPECT_NEAR(Statistics(render<FilmGrainKernel>(state, flat(128 / 255.0f))).deviation, 6, 0.75);
}

TEST(FilmGrain, LeavesTheFilmAroundTheGateSmooth) {
  FilmGrainKernel kernel(queue(), State());
  kernel.set_overscan_mask(upload(flat(0, 2, 2)));
  EXPECT_TRUE(near(run(kernel, flat(0.4f)),
                   Image(width, height,
                         [] {
                           // Film that the mask closes off gets the overlay with a constant 0
                           // instead of noise, so it is shifted in tone but even.
                           const float v = grain::overlay(0.4f, 0, default_amount, 1);
                           return Pixel{v, v, v, 0.5f};
                         }()),
                   1 / 255.0f));

  // A mask of a single pixel must not count as a mask: although it is black, the grain shows.
  kernel.set_overscan_mask(upload(flat(0, 1, 1)));
  EXPECT_GT(Statistics(run(kernel, flat(0.4f))).deviation, 5);
}

TEST(ScanGrain, HasTheStatisticsOfItsFormulas) {
  constexpr int w = 1920, h = 40;
  constexpr float grey = 0.5f, cell = 2.4f;
  // The phase follows the bits of each pixel's colour, so the grey is not quite even.
  const Image input = Image::noise(w, h).map([](Pixel p) { return mix({grey, grey, grey, 1}, p, 0.002f); });
  const Image expected = Image::generate(w, h, [&](int x, int y) {
    // Each pixel gets its own phase: the four noise values of its colour are averaged, multiplied
    // by 0.99 and added to a small constant.
    const Pixel s = grain::snoise(0.37f, input.at(x, y));
    const float timer = 0.0037f + 0.99f * std::accumulate(s.begin(), s.end(), 0.0f) / 4;
    const auto noise = [&](float angle, float layer) {
      const auto p = grain::lattice({x / (w - 1.0f), y / (h - 1.0f)}, timer + angle, w, h, cell);
      return grain::pnoise(p, layer, timer, 1.6f / 256);
    };
    const float red = noise(1.425f, 0);
    Pixel pixel{red, (red + noise(3.892f, 1)) / 2, (red + noise(5.835f, 2)) / 2};
    // Scan grain is laid on with half the amount used in the film reference.
    for (float& value : pixel) value = grain::overlay(grey, value + 0.5f, default_amount / 2, 1);
    return pixel;
  });

  const Image actual = render<ScanGrainKernel>(State(), input);
  expect_alike(Statistics(actual), Statistics(expected));
  EXPECT_TRUE(std::ranges::all_of(actual.pixels, [](Pixel p) { return p[3] == 1; }));
}

template <class Grain>
class AnyGrain : public testing::Test {};
using Kinds = testing::Types<FilmGrainKernel, ScanGrainKernel>;
// Runs each test of the suite once for either kernel, so a rule added there must hold for both.
TYPED_TEST_SUITE(AnyGrain, Kinds);

TYPED_TEST(AnyGrain, DiffersAtEveryRun) {
  TypeParam kernel(queue(), State());
  EXPECT_FALSE(near(run(kernel, flat(0.5f)), run(kernel, flat(0.5f)), 0.02f));
}

TYPED_TEST(AnyGrain, SoftensAnEdgeAsTheResolutionFalls) {
  const Image edge = Image::generate(20, 400, [](int x, int) {
    return x < 10 ? Pixel{0, 0, 0, 1} : Pixel{1, 1, 1, 1};
  });
  const auto beside_edge = [&](float resolution, int type) {
    State state;
    state.grain_options.canvas_size = {20, 400};
    state.grain_options.resolution_factor.value = resolution;
    state.grain_options.resolution_type = type;
    const Image result = render<TypeParam>(state, edge);
    // Column 9 is the last black one before the edge. Softening lets white leak into it, so its
    // mean rises from near 0 as the resolution falls.
    return Statistics(Image::generate(1, result.height, [&](int, int y) { return result.at(9, y); })).mean;
  };
  for (const int type : {states::Grain::negative, states::Grain::positive}) {
    EXPECT_LT(beside_edge(100, type), 40);
    EXPECT_GT(beside_edge(0, type), 65);
  }
}

TYPED_TEST(AnyGrain, KeepsThePictureWhenThereIsNothingToSoften) {
  State state;
  state.grain_options.resolution_factor.value = 200;
  TypeParam kernel(queue(), state);
  EXPECT_NEAR(Statistics(run(kernel, flat(0.5f))).mean, 127.5, 5);
}

TYPED_TEST(AnyGrain, StaysInRangeOnTinyPicturesAndWildOptions) {
  State wild;
  wild.grain_options.canvas_size = {1e30f, 1e-30f};
  wild.grain_options.scale.value = -1e6f;
  wild.grain_options.cluster_size = 1e-30f;
  wild.grain_options.rotation = 1e30f;
  for (const State& state : {State(), wild}) {
    for (const Image& input : {flat(0.5f, 1, 1), flat(-0.2f, 9, 1), flat(1.5f, 1, 9)}) {
      // The inputs include greys below 0 and above 1, and pictures one pixel wide or high.
      const Image result = render<TypeParam>(state, input);
      // A tolerance of 0.5 around 0.5 accepts exactly the range from 0 to 1, for alpha too.
      EXPECT_TRUE(near(result, Image(result.width, result.height, {0.5f, 0.5f, 0.5f, 0.5f}), 0.5f));
    }
  }
}

}  // namespace
}  // namespace velantor::test

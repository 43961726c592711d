#include "updater/model/bake.h"

#include <algorithm>
#include <cmath>

#include "updater/model/film_model.h"

namespace velantor::updater {
namespace {

/// What the film profile kernel does to the result of a film's LUT.
float expansion(float x) { return ((-0.4416f * x + 0.9426f) * x + 0.4978f) * x - 0.0003523f; }

/// What it does before that when a stored print follows.
float paper_compensation(float x) { return ((1.004f * x - 1.52f) * x + 1.506f) * x - 0.0004737f; }

/// The x within 0..1 at which a rising function comes closest to `y`.
float inverse(float (*function)(float), float y) {
  constexpr int float_digits = 24;
  float low = 0;
  float high = 1;
  for (int digit = 0; digit < float_digits; ++digit) {
    const float middle = (low + high) / 2;
    (function(middle) < y ? low : high) = middle;
  }
  return low;
}

/// The level in the photograph that reads a film's LUT at `coordinate`. The chain has taken it from the Rec.709 curve
/// to that of sRGB, and then lifted it to 0.9 c + 0.1.
float level_before_film(float coordinate) {
  const float light = srgb_to_linear(std::max((coordinate - 0.1f) / 0.9f, 0.0f));
  return light < 0.018f ? 4.5f * light : 1.099f * std::pow(light, 0.45f) - 0.099f;
}

/// The level that the film alone would give, when it reads a print's LUT at `coordinate`.
float level_before_print(float coordinate) {
  return expansion(inverse(paper_compensation, inverse(expansion, coordinate)));
}

/// `level_at` tells which level a LUT coordinate stands for, `entry_for` what to store to get a level out.
template <class Look, class Entry>
SquareLut bake(float (*level_at)(float), const Look& look, const Entry& entry_for) {
  // The kernels sample with normalised coordinates, so an entry stands for the centre of its texel.
  std::array<float, SquareLut::size> light{};
  for (int i = 0; i < SquareLut::size; ++i) light[i] = srgb_to_linear(level_at((i + 0.5f) / SquareLut::size));
  // Over the square root of the light, since a table over the light itself is too coarse in the shadows.
  const SampledCurve entry(0, 1, [&](float root) { return entry_for(linear_to_srgb(root * root)) * SquareLut::white; });

  SquareLut lut;
  for (int blue = 0; blue < SquareLut::size; ++blue) {
    for (int green = 0; green < SquareLut::size; ++green) {
      for (int red = 0; red < SquareLut::size; ++red) {
        const Rgb result = look(Rgb{light[red], light[green], light[blue]});
        lut.pixels[SquareLut::index_of(red, green, blue)] =
            per_channel([&](int c) { return static_cast<std::uint16_t>(std::lround(entry(std::sqrt(result[c])))); });
      }
    }
  }
  return lut;
}

}  // namespace

std::vector<SquareLut> bake_film(const Recipe& recipe) {
  std::vector<SquareLut> luts;
  for (const float stops : {-2.0f, 0.0f, 2.0f}) {
    luts.push_back(
        bake(level_before_film, FilmModel(recipe, stops), [](float level) { return inverse(expansion, level); }));
  }
  return luts;
}

std::vector<SquareLut> bake_print(const Recipe& recipe) {
  // Daylight of about 5500, 6500 and 8000 K in linear sRGB, scaled so that no channel clips.
  constexpr std::array<Rgb, 3> lamps{{{1, 0.89f, 0.75f}, {1, 1, 1}, {0.78f, 0.86f, 1}}};
  const FilmModel model(recipe, 0);
  std::vector<SquareLut> luts;
  for (const Rgb& lamp : lamps) {
    const auto lit = [&](const Rgb& color) {
      const Rgb print = model(color);
      return per_channel([&](int c) { return print[c] * lamp[c]; });
    };
    luts.push_back(bake(level_before_print, lit, [](float level) { return level; }));
  }
  return luts;
}

}  // namespace velantor::updater

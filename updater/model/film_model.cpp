#include "updater/model/film_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velantor::updater {
namespace {

/// One stop as a density or a log exposure, which are both logarithms to the base 10.
constexpr float stop = 0.30103f;

/// Curves are tabulated this far to either side of 0, which is well into their flat ends.
constexpr float curve_range = 6;

constexpr Rgb luminance_weights{0.2126f, 0.7152f, 0.0722f};

/// The three bands in which dyes are told apart are purer than the primaries of sRGB.
constexpr Matrix bands_to_srgb{{{1.17f, -0.14f, -0.03f}, {-0.055f, 1.125f, -0.07f}, {-0.01f, -0.14f, 1.15f}}};

/// 0 well below 0 and x well above, with a bend of the given width between.
float soft_ramp(float x, float softness) {
  return std::max(x, 0.0f) + softness * std::log1p(std::exp(-std::abs(x) / softness));
}

/// Flat, then a toe, a straight line of slope 1, a shoulder, and flat again; 0 at mid grey.
SampledCurve layer_curve(float toe, float shoulder) {
  constexpr float toe_softness = 0.9f * stop;
  constexpr float shoulder_softness = 1.3f * stop;
  const auto curve = [&](float x) {
    return soft_ramp(x - toe * stop, toe_softness) - soft_ramp(x - shoulder * stop, shoulder_softness);
  };
  return SampledCurve(-curve_range, curve_range, [&](float x) { return curve(x) - curve(0); });
}

SampledCurve paper_curve(const Positive& positive, int dye) {
  const float max_density = positive.max_density[dye];
  const auto shoulder = [&](float density) {
    return max_density - soft_ramp(max_density - density, positive.shadow_softness);
  };
  return SampledCurve(-curve_range, curve_range,
                      [&](float x) { return shoulder(soft_ramp(x, positive.highlight_softness)) - shoulder(0); });
}

/// The scene behind a finished photograph, with mid grey at 1. The camera's own shoulder is taken off, so that white
/// lies four stops above grey and the film's shoulder has highlights to work on. A strong colour gets
/// less of this than a white, and so prints dense.
Rgb scene_of(const Rgb& color) {
  constexpr float camera_shoulder = 0.72f;
  constexpr float own_share = 0.7f;
  constexpr float grey = FilmModel::mid_grey / (1 - camera_shoulder * FilmModel::mid_grey);
  const float luminance = dot(luminance_weights, color);
  return per_channel(
      [&](int c) { return color[c] / (1 - camera_shoulder * std::lerp(luminance, color[c], own_share)) / grey; });
}

/// Bends a colour that has left the gamut back into it, where clipping would draw an edge through a gradient.
Rgb within_gamut(const Rgb& color) {
  constexpr float softness = 0.025f;
  const float bend = softness * std::max({color[0], color[1], color[2]});
  return per_channel([&](int c) { return (color[c] + std::sqrt(color[c] * color[c] + bend * bend)) / 2; });
}

}  // namespace

FilmModel::FilmModel(const Recipe& recipe, float stops)
    : emulsion_(recipe.emulsion),
      positive_(recipe.positive),
      stops_(stops),
      layer_curves_(per_channel([&](int c) { return layer_curve(emulsion_.toe[c], emulsion_.shoulder[c]); })),
      paper_curves_(per_channel([&](int c) { return paper_curve(positive_, c); })) {
  for (int c = 0; c < 3; ++c) emulsion_.gamma[c] *= std::pow(1 + emulsion_.push[c], -stops);
  time_print();
}

Rgb FilmModel::operator()(const Rgb& color) const {
  const Rgb light = view(print(develop(expose(scene_of(color)))));
  return per_channel([&](int c) { return std::min(light[c], 1.0f); });
}

Rgb FilmModel::expose(const Rgb& scene) const {
  constexpr float lens_flare = 0.0005f;
  const Rgb light = product(emulsion_.sensitivity, scene);
  return per_channel(
      [&](int c) { return std::log(light[c] + lens_flare) / std::numbers::ln10_v<float> + stops_ * stop; });
}

/// A developing layer releases inhibitors into its neighbours. The curves are those of a grey wedge, where that is
/// already at work, so what remains is to favour the layer that develops more than the others.
Rgb FilmModel::develop(const Rgb& log_exposure) const {
  const Rgb alone = per_channel([&](int c) { return layer_curves_[c](log_exposure[c]); });
  const float all = dot(alone, neutral(1));
  const Rgb dye = per_channel([&](int c) {
    const float neighbours = (all - alone[c]) / 2;
    return emulsion_.gamma[c] * layer_curves_[c](log_exposure[c] + emulsion_.coupling[c] * (alone[c] - neighbours));
  });
  return product(emulsion_.dyes, dye);
}

Rgb FilmModel::print(const Rgb& negative) const {
  const Rgb dye =
      per_channel([&](int c) { return paper_curves_[c](positive_.gamma[c] * (printer_light_[c] - negative[c])); });
  return product(positive_.dyes, dye);
}

Rgb FilmModel::view(const Rgb& density) const {
  const Rgb bands = per_channel([&](int c) { return std::exp(-std::numbers::ln10_v<float> * density[c]); });
  const Rgb light = within_gamut(product(bands_to_srgb, bands));
  return per_channel([&](int c) { return positive_.fog[c] + white_gain_[c] * light[c]; });
}

/// A negative that is too flat to reach from grey to white, with room for the paper's own bend, needs a harder paper.
void FilmModel::choose_paper_grade(const Rgb& white_negative, const Rgb& grey_negative) {
  constexpr float room = 1.15f;
  const Rgb shortfall = per_channel([&](int c) {
    const float reach = positive_.gamma[c] * (white_negative[c] - grey_negative[c]);
    return room * std::log10(positive_.white[c] / positive_.grey[c]) / reach;
  });
  const float hardening = std::max({1.0f, shortfall[0], shortfall[1], shortfall[2]});
  for (float& gamma : positive_.gamma) gamma *= hardening;
}

/// Makes test prints of white and grey and corrects the printer lights, as a laboratory does, until both are right.
void FilmModel::time_print() {
  constexpr int test_prints = 200;
  constexpr float caution = 0.5f;
  const Rgb white_negative = develop(expose(scene_of(neutral(1))));
  const Rgb grey_negative = develop(expose(scene_of(neutral(mid_grey))));
  choose_paper_grade(white_negative, grey_negative);
  printer_light_ = per_channel([&](int c) { return grey_negative[c] - std::log10(mid_grey) / positive_.gamma[c]; });

  for (int round = 0; round < test_prints; ++round) {
    const Rgb white = view(print(white_negative));
    const Rgb grey = view(print(grey_negative));
    for (int c = 0; c < 3; ++c) {
      white_gain_[c] *= std::pow(positive_.white[c] / white[c], caution);
      printer_light_[c] += caution * std::log10(grey[c] / positive_.grey[c]) / positive_.gamma[c];
    }
  }
}

}  // namespace velantor::updater

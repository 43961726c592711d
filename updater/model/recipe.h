#pragma once

#include <string>

#include "base/error.h"
#include "updater/model/rgb.h"

namespace velantor::updater {

/// The three layers that the camera exposes. The rows of every matrix here and in `Positive` sum to 1.
struct Emulsion {
  Matrix sensitivity = identity_matrix;  ///< For each layer, the shares of red, green and blue light that it sees.
  Rgb gamma{};                           ///< The slope of the straight part of the characteristic curve.
  Rgb toe{};                             ///< Where the straight part begins, in stops from mid grey.
  Rgb shoulder{};                        ///< Where it ends.
  Rgb coupling{};                        ///< How strongly the development of the other layers holds each one back.
  Rgb push{};                            ///< The share by which gamma grows for each stop of push processing.
  Matrix dyes = identity_matrix;         ///< For each band of the printer light, the share absorbed by each dye.
};

/// The step that turns the developed layers into a picture: the paper of a negative, or the reversal of a slide.
struct Positive {
  Rgb gamma{};
  float highlight_softness = 0;   ///< The width of the curve's bend into white, as a density.
  float shadow_softness = 0;      ///< The width of its bend into `max_density`.
  Rgb max_density{};              ///< Of each dye.
  Matrix dyes = identity_matrix;  ///< For each band of the viewing light, the share absorbed by each dye.
  Rgb white{};                    ///< What white is printed to, in linear light.
  Rgb grey{};                     ///< What mid grey is printed to.
  Rgb fog{};                      ///< The light that even the deepest black gives back.
};

/// A film or a print as its JSON file describes it; docs/film-library.md lists the keys.
struct Recipe {
  std::string caption;
  std::string group;
  int position = 0;
  bool published = true;
  Emulsion emulsion;
  Positive positive;
};

/// Fails, naming the key, when one is missing or a value is out of its range.
Expected<Recipe> parse_recipe(const std::string& json);

}  // namespace velantor::updater

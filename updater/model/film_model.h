#pragma once

#include <array>

#include "updater/model/recipe.h"
#include "updater/model/sampled_curve.h"

namespace velantor::updater {

/// One stock at one exposure: follows a colour of a photograph through the layers, the developer and the print.
class FilmModel {
 public:
  static constexpr float mid_grey = 0.18f;

  /// The film gets `stops` more light than it is made for, is pushed or pulled accordingly, and is printed so that
  /// white and mid grey come out as the recipe says.
  FilmModel(const Recipe& recipe, float stops);

  /// From linear sRGB to linear sRGB, both within 0..1.
  Rgb operator()(const Rgb& color) const;

 private:
  Rgb expose(const Rgb& scene) const;
  Rgb develop(const Rgb& log_exposure) const;
  Rgb print(const Rgb& negative) const;
  Rgb view(const Rgb& density) const;
  void choose_paper_grade(const Rgb& white_negative, const Rgb& grey_negative);
  void time_print();

  Emulsion emulsion_;
  Positive positive_;
  float stops_;
  std::array<SampledCurve, 3> layer_curves_;  ///< From log exposure to development, with a slope of 1.
  std::array<SampledCurve, 3> paper_curves_;  ///< From the density that the paper would reach if it were straight.
  Rgb printer_light_{};
  Rgb white_gain_ = neutral(1);
};

}  // namespace velantor::updater

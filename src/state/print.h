#pragma once

#include "state/film_profile.h"
#include "state/value_range.h"

namespace velantor::states {

/// The filters in the light of the enlarger.
struct ColorHead {
  struct Blending {
    int mode = 0;
    MappedRange opacity = percent(100);
  };

  bool include = true;
  bool enabled = false;
  MappedRange yellow = centered(50, 1);
  MappedRange magenta = centered(50, 1);
  MappedRange cyan = centered(50, 1);
  MappedRange preserve_exposure = percent(100);
  Blending blending;
  bool preserve_density = false;
  bool colors_gang = false;  ///< The three colour sliders move together.
};

/// A colour temperature for each range of tones.
struct SplitToning {
  bool enabled = false;
  MappedRange shadows = centered(100, 0.8f);
  MappedRange midtones = centered(100, 0.65f);
  MappedRange highlights = centered(100, 0.8f);
};

/// How the film is printed.
struct Print {
  enum Model { contrast_model = 100, normal_model = 200 };

  bool include = true;
  bool enabled = true;
  bool cineon_print_space = false;
  FilmProfile print_media{.compression_enabled = false};
  float print_density = 4;
  float exposure = 0;
  MappedRange tonal_contrast = centered(50, 0.5f);
  MappedRange color_density = centered(100, 1);
  MappedRange saturation = percent(100);
  bool print_film_emulation = false;
  int print_model = normal_model;
  ColorHead color_head;
  SplitToning toning;
};

}  // namespace velantor::states

#pragma once

#include "state/value_range.h"

namespace velantor::states {

/// Rolls the highlights off as film does.
struct FilmCompression {
  bool include = true;
  bool enabled = false;
  MappedRange impact = percent(60);
  Range white_point{100, 50, 120};
  MappedRange range = percent(30, 0, 0.9f);
  MappedRange color_density = percent(50);
};

}  // namespace velantor::states

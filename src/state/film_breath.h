#pragma once

#include "state/time_curve.h"
#include "state/value_range.h"

namespace velantor::states {

/// The flicker of exposure, contrast and colour in moving film.
struct FilmBreath {
  bool include = false;
  bool enabled = false;
  int period = 3;
  int length = 24;
  TimeCurve exposure{percent(10, 0, 0.2f)};
  TimeCurve contrast{percent(10, 0, 4)};
  TimeCurve color{percent(10, 0, 5)};
  MappedRange impact = percent(100);
};

}  // namespace velantor::states

#pragma once

#include "state/time_curve.h"
#include "state/value_range.h"

namespace velantor::states {

/// The wander of the frame in the camera's gate.
struct GateWeave {
  bool include = false;
  bool enabled = false;
  bool auto_zoom = true;
  int period = 3;
  int length = 24;
  float scale = 1;
  float translate_x = 0;  ///< In widths of the frame.
  float translate_y = 0;  ///< In heights of the frame.
  float angle = 0;        ///< In radians.
  TimeCurve translate_curve_x{percent(10, 0, 0.0025f)};
  TimeCurve translate_curve_y{percent(10, 0, 0.0025f)};
  TimeCurve rotate{percent(5, 0, 0.01f)};
  MappedRange impact = percent(100);
};

}  // namespace velantor::states

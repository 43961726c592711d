#pragma once

#include <algorithm>
#include <cmath>

#include "state/state.h"

namespace velantor {

/// The edit with numbers that are fit to become kernel arguments, whatever a preset file held: an option that is not
/// finite or maps to no finite value, and a size that is not positive, has its default. Nothing is held to the range
/// of its slider, since thumbnails go below those on purpose.
State safe_options(State state);

/// Holds a size, radius or window that was worked out from options to what a render can afford. NaN gives `low`.
inline float bounded(float value, float low, float high) {
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

}  // namespace velantor

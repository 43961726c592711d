#pragma once

#include "state/value_range.h"

namespace velantor::states {

/// The strength of something that varies from frame to frame.
struct TimeCurve {
  MappedRange impact;
};

}  // namespace velantor::states

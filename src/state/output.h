#pragma once

#include "state/value_range.h"

namespace velantor::states {

struct FalseColors {
  bool include = true;
  bool enabled = false;
  bool scale_enabled = true;  ///< Draws the legend.
};

/// Marks the values below `low` and above `high`.
struct ClippingColors {
  bool include = true;
  bool enabled = false;
  float low = 5.0f / 255;
  float high = 250.0f / 255;
};

/// The end of the chain.
struct Output {
  bool include = true;
  bool space_active = true;
  FalseColors false_colors;
  ClippingColors clipping_colors;
  MappedRange opacity = percent(100);  ///< Of the result, over the unprocessed picture.
};

}  // namespace velantor::states

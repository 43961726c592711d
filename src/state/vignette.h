#pragma once

#include <array>

#include "base/vector.h"
#include "state/mask_view.h"
#include "state/value_range.h"

namespace velantor::states {

struct VignetteCenter {
  math::float2 coord;  ///< From -1 to 1 across the frame.
  bool in_progress = false;
};

struct Vignette {
  bool include = true;
  bool enabled = false;
  MaskView mask_view;
  std::array<MappedRange, 2> gradient{percent(50), percent(100)};  ///< The size, then the feather.
  MappedRange exposure{-0.25f, -2, 2, 0, 1};
  VignetteCenter position;
  MappedRange ratio{0, -100, 100, 0, 1};
  MappedRange opacity = percent(100);
};

}  // namespace velantor::states

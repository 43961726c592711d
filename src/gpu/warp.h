#pragma once

#include <array>

#include "base/vector.h"

namespace velantor::states {

/// How far each corner of an image moves inwards, in fractions of its size.
struct Warp {
  using Matrix = std::array<float, 9>;

  math::float2 top_left, top_right, bottom_right, bottom_left;

  /// The perspective transform of the unit square onto the moved corners, row by row, with y growing upwards.
  Matrix get_matrix(bool enabled = true) const;
};

}  // namespace velantor::states

#pragma once

#include "kernels/safe_options.h"

namespace velantor {

/// The slider with its value held between its ends, which become 0 and 1. A preset file may put it anywhere.
inline states::MappedRange held(const states::MappedRange& range) {
  return {bounded((range.value - range.min) / (range.max - range.min), 0, 1), 0, 1, range.mapped_min, range.mapped_max};
}

inline float remap_held(const states::MappedRange& range) { return ValueRange::remap(held(range)); }

}  // namespace velantor

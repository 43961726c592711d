#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/value_range.h"

namespace velantor::states {

/// One type of film damage.
struct PatchState {
  /// What varies at random from patch to patch.
  struct Variations {
    bool vertical_scale = true;
    bool horizontal_scale = true;
    bool warp = true;
    bool rotation = true;
  };

  bool enabled = true;
  std::string name;
  std::string id;
  float base_factor = 1;                ///< Multiplies the number of patches.
  std::uint64_t reference_size = 3840;  ///< The size of picture, in pixels, on which a patch has its own size.
  Variations variation_flags;
  MappedRange amount{4, 0, 128, 0, 128};
  MappedRange negative_balance = percent(0);
  MappedRange size_balance = percent(50);
  MappedRange opacity = percent(100);
  MappedRange scale = percent(50, 0, 2);
  MappedRange chromaticity = percent(100);

  /// The same id, and the six ranges approximately equal.
  bool operator==(const PatchState& other) const;
};

/// Dust, hairs and scratches, in this order, with their default settings.
const std::vector<PatchState>& built_in_damage_types();

}  // namespace velantor::states

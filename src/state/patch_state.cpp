/*
 * Builds the list once, on the first call, and returns that same list ever after; what an entry
 * leaves out keeps PatchState's default.
 */
#include "state/patch_state.h"

namespace velantor::states {

const std::vector<PatchState>& built_in_damage_types() {
  static const std::vector<PatchState> types{
      {.name = "Dust", .id = "dust"},
      {.name = "Hairs", .id = "hairs"},
      {.name = "Scratches",
       .id = "scratches",
       .variation_flags = {.warp = false, .rotation = false},
       .amount = {2, 0, 128, 0, 128},
       .size_balance = percent(25),
       .scale = percent(20)},
  };
  return types;
}

}  // namespace velantor::states

#pragma once

#include <cstddef>
#include <vector>

#include "state/guarded.h"
#include "state/patch_state.h"
#include "state/value_range.h"

namespace velantor::states {

struct FilmDamageValues {
  bool include = true;
  bool enabled = false;
  int period = 1;
  int length = 120;
  bool period_jitter = true;
  bool amount_jitter = true;
  bool freeze = false;
  // These three multiply the settings of every type.
  MappedRange opacity = percent(100);
  MappedRange chromaticity = percent(100);
  MappedRange total_amount{0, -50, 50, 0.5f, 1.5f};
  std::vector<PatchState> damage_types = built_in_damage_types();
};

/// The dirt and the wear on the film.
struct FilmDamage : Guarded<FilmDamageValues> {
  std::size_t damageTypeCount() const;
  /// Only for a record that no other thread changes meanwhile.
  const std::vector<PatchState>& damageTypes() const { return damage_types; }
  /// Replaces the type with the same id, or appends it.
  void setDamageType(const PatchState& type);

  /// Approximate, for finding the matching tool profile. Ignores the switches, `amount_jitter`, `freeze`, and the types
  /// that only `other` has.
  bool operator==(const FilmDamage& other) const;
};

}  // namespace velantor::states

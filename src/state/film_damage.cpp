/*
 * Counts and changes the damage types under the record's mutex, so that a copy made on another
 * thread never meets a half-changed list.
 */
#include "state/film_damage.h"

#include "base/search.h"

namespace velantor::states {

std::size_t FilmDamage::damageTypeCount() const {
  const std::lock_guard lock(mutex_);
  return damage_types.size();
}

void FilmDamage::setDamageType(const PatchState& type) {
  const std::lock_guard lock(mutex_);
  if (PatchState* found = find_by(damage_types, type.id, &PatchState::id)) {
    *found = type;
  } else {
    damage_types.push_back(type);
  }
}

}  // namespace velantor::states

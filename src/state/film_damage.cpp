#include "state/film_damage.h"

#include <algorithm>

namespace velantor::states {

std::size_t FilmDamage::damageTypeCount() const {
  const std::lock_guard lock(mutex_);
  return damage_types.size();
}

void FilmDamage::setDamageType(const PatchState& type) {
  const std::lock_guard lock(mutex_);
  const auto found = std::ranges::find(damage_types, type.id, &PatchState::id);
  if (found == damage_types.end()) {
    damage_types.push_back(type);
  } else {
    *found = type;
  }
}

}  // namespace velantor::states

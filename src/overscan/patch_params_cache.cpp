/*
 * Keeps the first random choice made for a slot, so that later calls with the same settings get it
 * back whatever they offer. Image indexes and placements live in separate maps under the same kind
 * of key, and one mutex guards both.
 */
#include "overscan/patch_params_cache.h"

#include <cmath>

namespace velantor::impl {

patch_params_cache::Key patch_params_cache::key(const states::PatchState& type, std::size_t slot) {
  // NaN would break the order of the maps.
  const auto step = [](const states::MappedRange& range) {
    // Values within one whole step share a key: 12.2 and 12.9 both give 12.
    return std::isnan(range.value) ? 0 : std::trunc(range.value);
  };
  return {type.id, slot, step(type.scale), step(type.size_balance), step(type.negative_balance)};
}

std::size_t patch_params_cache::get_index(std::size_t candidate, const states::PatchState& type, std::size_t slot) {
  const std::lock_guard lock(mutex_);
  // An existing entry wins and the candidate is ignored. The result is copied out before the lock
  // is released.
  return indexes_.try_emplace(key(type, slot), candidate).first->second;
}

patch_params_t patch_params_cache::get_params(const patch_params_t& candidate, const states::PatchState& type,
                                              std::size_t slot) {
  const std::lock_guard lock(mutex_);
  return records_.try_emplace(key(type, slot), candidate).first->second;
}

void patch_params_cache::clear() {
  const std::lock_guard lock(mutex_);
  records_.clear();
  indexes_.clear();
}

patch_params_cache& patch_params_cache_instance() {
  static patch_params_cache cache;
  return cache;
}

}  // namespace velantor::impl

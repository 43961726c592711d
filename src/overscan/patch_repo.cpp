/*
 * Fills the repository with one bundle for each built-in damage type, emptying it first because
 * `add` appends ids without looking for duplicates; the first `instance` call does the first fill.
 */
#include "overscan/patch_repo.h"

namespace velantor {

patch_repo& patch_repo::instance() {
  static patch_repo repository;
  return repository;
}

std::size_t patch_repo::reload() {
  constexpr int tag = 0;
  constexpr std::size_t group_limit = 512;
  clear();
  for (const states::PatchState& type : states::built_in_damage_types()) {
    const EmbeddedImageTable& images = embedded_image_table("damage/" + type.id);
    add(type.id, std::make_shared<PatchBundle>(type, images, tag, std::vector{0, 1}, group_limit));
  }
  return size();
}

}  // namespace velantor

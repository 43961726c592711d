/*
 * Picks the LUT of a space for a direction and keeps one uploaded cube for each context, entry
 * address and size. Requests without an enabled LUT share a single key in a context.
 */
#include "gpu/lut/cube_lut_cache.h"

#include "gpu/command.h"

namespace velantor {

VLTR_LutParameters transform_lut_of(const StreamSpace& space, VLTR_TransformDirection direction) {
  const auto& lut = direction == VLTR_Forward ? space.transform_lut.forward : space.transform_lut.inverse;
  return direction != VLTR_None && lut.enabled ? lut : VLTR_LutParameters{};
}

std::shared_ptr<CLutCubeInput> cube_lut_cache::get(const void* command_queue, const StreamSpace& space,
                                                   VLTR_TransformDirection direction) {
  const VLTR_LutParameters lut = transform_lut_of(space, direction);
  // Held during the upload too, so two threads asking for the same cube cannot both load it.
  const std::lock_guard lock(mutex_);
  auto& cached = cubes_[{get_context(command_queue), lut.data, lut.size}];
  if (!cached) {
    auto cube = std::make_shared<CLutCubeInput>(command_queue);
    // A failed load leaves the map entry empty, so the next request tries again.
    if (!cube->load_from_data(lut.data, lut.size)) cached = std::move(cube);
  }
  return cached;
}

}  // namespace velantor

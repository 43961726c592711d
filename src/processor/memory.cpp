/*
 * Frees unused work memory, then clears the patch, gate and false-colour caches of those effects
 * that the edit has off; the caches of effects still on stay filled for the next render.
 */
#include "processor/memory.h"

#include "gpu/texture.h"
#include "kernels/film/gates_cache.h"
#include "kernels/overlay/image_cache.h"
#include "overscan/patch_cache.h"
#include "state/state.h"

namespace velantor {

void release_memory_unused_by(const State& state) {
  release_unused_work_memory();
  if (!state.film_damage.enabled) impl::patch_cache_instance().clear();
  if (!state.overscan.enabled) impl::gates_cache_instance().clear();
  if (!state.output.false_colors.enabled) {
    overlay::false_color_gradient_image().clear();
    overlay::false_color_scale_image().clear();
  }
}

}  // namespace velantor

/*
 * Keeps the edit that an effect works from, and provides the plain copy for effects with nothing
 * to apply. The constructor and set_options both filter the edit through safe_options, so state()
 * never returns it unfiltered.
 */
#include "kernels/effect_kernel.h"

#include "gpu/pass_kernel.h"

namespace velantor {

EffectKernel::EffectKernel(const void* command_queue, const std::string& kernel_name, const State& state,
                           const Texture& source, const Texture& destination, bool wait_until_completed,
                           const std::string& library_path)
    : Kernel(command_queue, kernel_name, source, destination, wait_until_completed, library_path),
      state_(safe_options(state)) {}

void EffectKernel::set_options(const State& state) { state_ = safe_options(state); }

void EffectKernel::pass_through() {
  // In place, the picture is already where it belongs.
  if (get_source() == get_destination()) return;
  make_step<PassKernel>(get_source(), get_destination()).process();
}

}  // namespace velantor

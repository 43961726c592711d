/*
 * Keeps the settings of a blend and hands them to the kernel as arguments.
 */
#include "kernels/ops/blend_kernel.h"

namespace velantor {

BlendKernel::BlendKernel(const void* command_queue, Texture source, Texture destination, Texture overlay, Texture mask,
                         float opacity, VLTR_BlendingMode mode, VLTR_InterpolationMode interpolation,
                         bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_blend", std::move(source), std::move(destination), wait_until_completed,
             std::move(library_path)),
      overlay_(std::move(overlay)),
      mask_(std::move(mask)),
      opacity_(opacity),
      mode_(mode),
      interpolation_(interpolation) {}

// Arguments start at index 2 and must keep the order of the kernel's parameters. The members are
// read here, so a new overlay or opacity counts from the next call.
void BlendKernel::setup(CommandEncoder& encoder) {
  // Without a mask the overlay fills the parameter, and is not read as one.
  encoder.set_from(2, overlay_, mask_ != nullptr, opacity_, mode_, interpolation_, mask_ ? mask_ : overlay_);
}

}  // namespace velantor

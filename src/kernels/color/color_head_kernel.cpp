/*
 * Hands the enlarger's filter and toning settings to the kernel, together with the mask that
 * limits the effect.
 */
#include "kernels/color/color_head_kernel.h"

#include "kernels/film/overscan_mask.h"

namespace velantor {

void ColorHeadKernel::setup(CommandEncoder& encoder) {
  // Made here on first use and then kept, because constructing an effect must not start GPU work.
  if (!mask_) mask_ = no_gate_mask(get_command_queue());

  const auto& head = state().print_options.color_head;
  const auto& toning = state().print_options.toning;
  // Switched-off toning sends 0 for all three ranges.
  const auto tone = [&](const states::MappedRange& range) { return toning.enabled ? ValueRange::remap(range) : 0.0f; };
  constexpr float compensation = 1;
  // The order must match the kernel's parameters from index 2 on.
  encoder.set_from(2, mask_, ValueRange::remap(head.yellow), ValueRange::remap(head.magenta),
                   ValueRange::remap(head.cyan), compensation, ValueRange::remap(head.preserve_exposure),
                   tone(toning.shadows), tone(toning.midtones), tone(toning.highlights),
                   ValueRange::remap(head.blending.opacity), head.preserve_density ? VLTR_Color : VLTR_Normal);
}

}  // namespace velantor

#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Removes coloured fringes beside bright edges: there, each pixel takes the mean colour around it at its own
/// lightness. The whole result is clamped to 0..1.
class CAReductionKernel final : public EffectKernelFor<"kernel_ca_reduction"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  using Kernel::process;
  void process() override;

 private:
  Texture find_fringes(const Texture& reduced) const;
};

}  // namespace velantor

#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Scales, turns and shifts the frame, as film that lies loosely in the gate. Where that leaves a gap, the picture
/// stays.
class GateWeaveKernel final : public EffectKernelFor<"kernel_gate_weave"> {
 public:
  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;

  void process() override;
};

}  // namespace velantor

#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Darkens or brightens the picture towards its borders, along an ellipse about a movable centre.
class VignetteKernel final : public EffectKernelFor<"kernel_vignette"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override;

 private:
  bool works_on_runs() const override { return true; }
};

}  // namespace velantor

#pragma once

#include "kernels/grain/grain_kernel.h"

namespace velantor {

/// Grain like the noise of a scanner, which has its size in the picture.
class ScanGrainKernel final : public EffectKernelFor<"kernel_scan_grain", GrainKernel> {
 public:
  using EffectKernelFor::EffectKernelFor;

 private:
  float softening() const override;
  void add_grain(float timer) override;
};

}  // namespace velantor

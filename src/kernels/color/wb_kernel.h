#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Corrects the white balance of the source by temperature and tint.
class WBKernel final : public EffectKernelFor<"kernel_white_balance"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override { encoder.set_from(2, temperature(), tint()); }
  bool only_clamps() const override { return temperature() == 0 && tint() == 0; }

 private:
  bool works_on_runs() const override { return true; }

  float temperature() const { return ValueRange::remap(state().input.wb.temperature); }
  float tint() const { return ValueRange::remap(state().input.wb.tint); }
};

}  // namespace velantor

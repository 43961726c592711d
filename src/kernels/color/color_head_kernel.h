#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Filters the light of the enlarger, and tones the shadows, midtones and highlights of the print.
class ColorHeadKernel final : public EffectKernelFor<"kernel_color_head"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  /// The effect acts only where the mask is white.
  void set_overscan_mask(const Texture& mask) { mask_ = mask; }
  void setup(CommandEncoder& encoder) override;

 private:
  bool works_on_runs() const override { return true; }

  Texture mask_;
};

}  // namespace velantor

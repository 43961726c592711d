#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Stretches the tones between a black and a white point to the full range.
class FilmExpandKernel final : public EffectKernelFor<"kernel_film_expand"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override {
    const auto& expand = state().expand;
    encoder.set_from(2, expand.blacks.value / 100, expand.whites.value / 100, expand.value.impact, expand.value.mode);
  }

  bool only_clamps() const override {
    const auto& expand = state().expand;
    return expand.blacks.value == 0 && expand.whites.value == 100 && expand.value.impact == 1 &&
           expand.value.mode == states::Expand::normal;
  }
};

}  // namespace velantor

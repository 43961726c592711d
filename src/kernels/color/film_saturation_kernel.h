#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Mixes the print towards grey. The control acts squared: 50 keeps a quarter of the colour.
class FilmSaturationKernel final : public EffectKernelFor<"kernel_film_saturation"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override {
    constexpr float level = 0;  // How much colour is left at saturation 0.
    encoder.set_from(2, level, saturation());
  }

  bool only_clamps() const override { return saturation() == 1; }

 private:
  bool works_on_runs() const override { return true; }
  float saturation() const { return ValueRange::remap(state().print_options.saturation); }
};

}  // namespace velantor

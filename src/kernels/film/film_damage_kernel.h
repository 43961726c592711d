#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Lays dust, hairs and scratches over the picture.
class FilmDamageKernel final : public EffectKernelFor<"kernel_velantor_pass"> {
 public:
  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;

  void set_overscan_mask(const Texture& mask) { overscan_mask_ = mask; }
  void process() override;

 private:
  Texture overscan_mask_;
};

}  // namespace velantor

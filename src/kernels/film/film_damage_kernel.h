#pragma once

#include <memory>

#include "kernels/effect_kernel.h"

namespace velantor {

/// Lays dust, hairs and scratches over the picture.
class FilmDamageKernel final : public EffectKernelFor<"kernel_velantor_pass"> {
 public:
  using EffectKernelFor::EffectKernelFor;
  using EffectKernelFor::process;

  void set_overscan_mask(const std::shared_ptr<TextureHolder>& mask) { overscan_mask_ = mask; }
  void process() override;

 private:
  std::shared_ptr<TextureHolder> overscan_mask_;
};

}  // namespace velantor

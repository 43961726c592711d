#pragma once

#include "kernels/effect_kernel.h"
#include "kernels/film/overscan_mask.h"

namespace velantor {

/// Shows the photograph, with its vignette, as a frame on a strip of film, and publishes the gate mask.
class OverscanKernel final : public EffectKernelFor<"kernel_overscan">, public OverscanMask {
 public:
  using EffectKernelFor::EffectKernelFor;
  using EffectKernelFor::process;

  void process() override;

 private:
  void publish(std::shared_ptr<TextureHolder> mask);
};

}  // namespace velantor

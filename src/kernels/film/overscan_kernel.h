#pragma once

#include "kernels/effect_kernel.h"
#include "kernels/film/overscan_mask.h"

namespace velantor {

struct GateDefinition;
struct OverscanBundleDefinition;

/// Shows the photograph, with its vignette, as the frames of a strip of film, and publishes the gate mask.
class OverscanKernel final : public EffectKernelFor<"kernel_overscan">, public OverscanMask {
 public:
  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;

  void process() override;

 private:
  void draw_photograph(const Texture& target);
  /// Returns the gate mask.
  Texture draw_film(const OverscanBundleDefinition& format, const GateDefinition& gate);
};

}  // namespace velantor

#pragma once

#include "kernels/ops/texel_buffer.h"
#include "kernels/optics/glow_effect.h"

namespace velantor {

/// The reddish glow that spreads from bright areas into their darker surroundings.
class HalationKernel final : public EffectKernelFor<"kernel_halation_layer", GlowEffect> {
 public:
  /// `VLTR_HalationOptions` in halation_layer.cl.
  struct LayerOptions {
    float impact = 0;
    float scattering = 0;
    float scattering_amp = 0;
    float defringe = 0;
  };

  /// All that the pass at full size needs. The three pictures have the working size.
  struct Layers {
    TexelBuffer resampled;
    TexelBuffer glow;
    TexelBuffer mask;  ///< White where the picture is dark enough to show the glow.
    LayerOptions options{};
  };

  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;
  void process() override;
  bool is_identity() const override;

  /// The work on the reduced copy of the source.
  Layers make_layers() const;

 private:
  void spread(const Texture& mask, const Texture& glow) const;
  void soften(const Texture& base, const Texture& resampled) const;
};

}  // namespace velantor

#pragma once

#include "kernels/ops/texel_buffer.h"
#include "kernels/optics/glow_effect.h"

namespace velantor {

/// The soft glow around lights that stand out from their surroundings.
class FilmBloomKernel final : public EffectKernelFor<"kernel_glowBlender", GlowEffect> {
 public:
  /// `VLTR_BloomOptions` in bloom_layer.cl.
  struct LayerOptions {
    float lights_mask_level = 0;
    float impact = 0;
    float saturation = 0;
  };

  /// All that the pass at full size needs.
  struct Layers {
    TexelBuffer glow;
    LayerOptions options{};
  };

  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;
  void process() override;
  bool is_identity() const override;

  /// The work on the reduced copy of the source.
  Layers make_layers() const;
};

}  // namespace velantor

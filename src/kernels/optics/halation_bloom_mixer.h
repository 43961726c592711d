#pragma once

#include "kernels/optics/glow_effect.h"

namespace velantor {

/// Works out halation and bloom from the same source, so that neither feeds on the other's glow, and adds both in one
/// pass. Unlike other effects it reads the two `enabled` switches itself.
class HalationBloomMixer final : public EffectKernelFor<"kernel_halation_bloom_mixer", GlowEffect> {
 public:
  using EffectKernelFor::EffectKernelFor;
  using Kernel::process;
  void process() override;
  bool is_identity() const override;

 private:
  template <class Effect>
  typename Effect::Layers make_layers() const;
};

}  // namespace velantor

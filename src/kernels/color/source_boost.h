/*
 * Passes the exposure and developer settings to the kernel, and tells when running it would only
 * clamp.
 */
#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Develops the source: contrast about a midtone, colour boost, then the exposure compensation.
class SourceBoost final : public EffectKernelFor<"kernel_velantor_source_boost"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override {
    const auto& developer = state().input.developer;
    // Exposure goes in unscaled and applies even with the developer off, which is why the enabled
    // flag is an argument of its own.
    encoder.set_from(2, exposure(), ValueRange::remap(developer.contrast), ValueRange::remap(developer.midtone_point),
                     ValueRange::remap(developer.color_contrast), ValueRange::remap(developer.color_boost),
                     developer.enabled);
  }

  // An enabled developer counts as a change even when its controls are neutral.
  bool only_clamps() const override { return exposure() == 0 && !state().input.developer.enabled; }

 private:
  bool works_on_runs() const override { return true; }
  float exposure() const { return state().input.camera.exposure.compensation; }
};

}  // namespace velantor

#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Rolls the highlights off as a negative does, and leaves midtones and shadows alone.
class FilmCompression final : public EffectKernelFor<"kernel_velantor_film_compression"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void setup(CommandEncoder& encoder) override {
    const auto& compression = state().film_compression;
    encoder.set_from(2, ValueRange::remap(compression.impact), ValueRange::remap(compression.range),
                     compression.white_point.value / 100, ValueRange::remap(compression.color_density));
  }

 private:
  bool works_on_runs() const override { return true; }
};

}  // namespace velantor

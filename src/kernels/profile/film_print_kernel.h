#pragma once

#include <memory>

#include "gpu/lut/clut.h"
#include "kernels/effect_kernel.h"

namespace velantor {

/// Applies the print's exposure, contrast and colour density, through a LUT that is baked once for each set of options.
class FilmPrintKernel final : public EffectKernelFor<"kernel_film_print"> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void set_options(const State& state) override;
  void setup(CommandEncoder& encoder) override;
  bool is_identity() const override { return opacity() == 0; }

 private:
  bool works_on_runs() const override { return true; }

  float exposure() const;
  float opacity() const;
  std::unique_ptr<CLut> bake_lut() const;

  std::unique_ptr<CLut> lut_;
};

}  // namespace velantor

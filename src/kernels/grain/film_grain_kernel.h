#pragma once

#include "kernels/grain/grain_kernel.h"

namespace velantor {

/// The grain of an emulsion, which has its size on the negative whatever the size of the picture.
class FilmGrainKernel final : public EffectKernelFor<"kernel_film_grain_resampler", GrainKernel> {
 public:
  using EffectKernelFor::EffectKernelFor;

  void set_overscan_mask(const Texture& mask) { mask_ = mask; }
  /// About the most memory that the field of one band of rows takes. Two bands are held at a time.
  void set_field_budget(std::size_t bytes) { field_budget_ = bytes; }

 private:
  math::float2 frame_size() const override;
  float softening() const override;
  void add_grain(float timer) override;

  PlaneSize field_size() const;

  Texture mask_;
  std::size_t field_budget_ = std::size_t{32} << 20;
};

}  // namespace velantor

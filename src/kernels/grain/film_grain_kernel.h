#pragma once

#include <string>

#include "kernels/grain/grain_kernel.h"

namespace velantor {

/// The grain of an emulsion, which has its size on the negative whatever the size of the picture.
class FilmGrainKernel final : public GrainKernel {
 public:
  FilmGrainKernel(const void* command_queue, const State& state, const Texture& source = {},
                  const Texture& destination = {}, bool wait_until_completed = false,
                  const std::string& library_path = {})
      : GrainKernel(command_queue, "kernel_film_grain_resampler", state, source, destination, wait_until_completed,
                    library_path) {}

  void set_overscan_mask(const Texture& mask) { mask_ = mask; }

 private:
  math::float2 frame_size() const override;
  float softening() const override;
  void add_grain(float timer) override;

  PlaneSize field_size() const;

  Texture mask_;
};

}  // namespace velantor

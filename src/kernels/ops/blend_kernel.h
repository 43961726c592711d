#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Lays an overlay over the source. Source, overlay and mask may each have any size; the mask may be empty.
class BlendKernel : public Kernel {
 public:
  BlendKernel(const void* command_queue, Texture source, Texture destination, Texture overlay, Texture mask,
              float opacity, VLTR_BlendingMode mode, VLTR_InterpolationMode interpolation = VLTR_Bilinear,
              bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  void set_overlay(Texture overlay) { overlay_ = std::move(overlay); }
  void set_opacity(float opacity) { opacity_ = opacity; }
  void setup(CommandEncoder& encoder) override;

 private:
  Texture overlay_;
  Texture mask_;
  float opacity_;
  VLTR_BlendingMode mode_;
  VLTR_InterpolationMode interpolation_;
};

}  // namespace velantor

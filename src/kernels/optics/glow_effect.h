#pragma once

#include <utility>

#include "kernels/effect_kernel.h"
#include "kernels/film/overscan_mask.h"
#include "kernels/ops/plane_size.h"

namespace velantor {

/// What halation, bloom and their mixer share. Each works out its glow on a reduced copy of the picture, and adds it
/// in one pass at full size.
class GlowEffect : public EffectKernel {
 public:
  using EffectKernel::EffectKernel;

  /// The glow is added only where the mask is white.
  void set_overscan_mask(Texture mask) { overscan_mask_ = std::move(mask); }

 protected:
  /// The factor by which the frame geometry enlarges the working size, or 1 without one.
  float frame_factor() const;

  /// Launches the effect's entry point, which takes source, destination and overscan mask before `arguments`.
  template <class... Arguments>
  void add_glow(const Arguments&... arguments) {
    if (!overscan_mask_) overscan_mask_ = no_gate_mask(get_command_queue());
    launch_in_runs(get_texture_size(get_destination()), get_source(), get_destination(), overscan_mask_, arguments...);
  }

 private:
  Texture overscan_mask_;
};

}  // namespace velantor

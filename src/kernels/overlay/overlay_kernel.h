#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Draws an image over the picture, scaled to fit and centred.
class OverlayKernel : public Kernel {
 public:
  struct Options {
    float opacity = 1;
    bool is_h_flipped = false;
    bool is_v_flipped = false;
  };

  OverlayKernel(const void* command_queue, const Texture& source, const Texture& destination, Texture overlay,
                Options options, VLTR_InterpolationMode interpolation,
                bool wait_until_completed = default_wait_until_completed, const std::string& library_path = {});

  void set_overlay(Texture overlay);
  /// Throws without an image.
  void setup(CommandEncoder& encoder) override;

 private:
  void place();

  Texture overlay_;
  Texture placed_;  ///< The overlay at the size that fits the destination.
  VLTR_InterpolationMode interpolation_;
  Options options_;
};

}  // namespace velantor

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
    float used_width = 1;  ///< The share of the image, from its left edge, beyond which it is transparent.
  };

  OverlayKernel(const void* command_queue, const Texture& source, const Texture& destination, Texture overlay,
                Options options, VLTR_InterpolationMode interpolation,
                bool wait_until_completed = default_wait_until_completed, const std::string& library_path = {});

  void set_overlay(Texture overlay);
  /// Throws without an image.
  void setup(CommandEncoder& encoder) override;

 private:
  Texture overlay_;
  VLTR_InterpolationMode interpolation_;
  Options options_;
};

}  // namespace velantor

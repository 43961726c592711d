#pragma once

#include "gpu/kernel.h"

namespace velantor {

/// Paints the clipped shadows blue and the clipped highlights red.
class ClippingColorsKernel final : public Kernel {
 public:
  /// Limits of the luminance, both inclusive.
  struct Options {
    float low = 0;
    float high = 1;
  };

  ClippingColorsKernel(const void* command_queue, Options options, const Texture& source = {},
                       const Texture& destination = {}, bool wait_until_completed = default_wait_until_completed,
                       const std::string& library_path = {})
      : Kernel(command_queue, "kernel_clipping_colors", source, destination, wait_until_completed, library_path),
        options_(options) {}

  void set_options(const Options& options) { options_ = options; }
  void setup(CommandEncoder& encoder) override { encoder.set_from(2, options_.low, options_.high); }

 private:
  Options options_;
};

}  // namespace velantor

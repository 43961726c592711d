#pragma once

#include "gpu/kernel.h"

namespace velantor {

/// Re-encodes the picture between the Rec.709 and the sRGB curve. Direction false leads to sRGB, as the film LUTs
/// expect.
class FilmNormalizeKernel final : public Kernel {
 public:
  FilmNormalizeKernel(const void* command_queue, const Texture& source, const Texture& destination, bool direction,
                      bool wait_until_completed = default_wait_until_completed, const std::string& library_path = {})
      : Kernel(command_queue, "kernel_velantor_clut_normalize", source, destination, wait_until_completed,
               library_path),
        direction_(direction) {}

  void setup(CommandEncoder& encoder) override { encoder.set_from(2, direction_); }

 private:
  bool works_on_runs() const override { return true; }

  bool direction_;
};

}  // namespace velantor

#pragma once

#include <string>

#include "kernels/grain/grain_kernel.h"

namespace velantor {

/// Grain like the noise of a scanner, which has its size in the picture.
class ScanGrainKernel final : public GrainKernel {
 public:
  ScanGrainKernel(const void* command_queue, const State& state, const Texture& source = {},
                  const Texture& destination = {}, bool wait_until_completed = false,
                  const std::string& library_path = {})
      : GrainKernel(command_queue, "kernel_scan_grain", state, source, destination, wait_until_completed,
                    library_path) {}

 private:
  float softening() const override;
  void add_grain(float timer) override;
};

}  // namespace velantor

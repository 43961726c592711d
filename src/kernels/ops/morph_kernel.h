#pragma once

#include <string>
#include <utility>

#include "gpu/kernel.h"

namespace velantor {

/// Combines the texels within `size` of each texel, along the row and then along the column, `iterations` times.
/// Source and destination may be one texture.
class MorphKernel : public Kernel {
 public:
  /// A wider window is cut down to this, and a negative one counts as 0.
  static constexpr int max_size = 256;

  MorphKernel(const void* command_queue, std::string kernel_name, Texture source, Texture destination, int size,
              int iterations, bool wait_until_completed, std::string library_path);

  using Kernel::process;
  void process() override;

 private:
  int size_;
  int iterations_;
};

/// The largest value of each channel, and at least 0.
class DilateKernel final : public MorphKernel {
 public:
  DilateKernel(const void* command_queue, Texture source, Texture destination, int size, int iterations,
               bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : MorphKernel(command_queue, "kernel_dilate", std::move(source), std::move(destination), size, iterations,
                    wait_until_completed, std::move(library_path)) {}
};

/// The smallest value of each channel, and at most 1.
class ErodeKernel final : public MorphKernel {
 public:
  ErodeKernel(const void* command_queue, Texture source, Texture destination, int size, int iterations,
              bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : MorphKernel(command_queue, "kernel_erode", std::move(source), std::move(destination), size, iterations,
                    wait_until_completed, std::move(library_path)) {}
};

/// The mean colour, as a* and b*, at the texel's own lightness.
class SaturationAverage final : public MorphKernel {
 public:
  SaturationAverage(const void* command_queue, Texture source, Texture destination, int size, int iterations,
                    bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : MorphKernel(command_queue, "kernel_saturation_average", std::move(source), std::move(destination), size,
                    iterations, wait_until_completed, std::move(library_path)) {}
};

}  // namespace velantor

#pragma once

#include <string>
#include <utility>

#include "gpu/kernel.h"
#include "kernels/entry_point.h"

namespace velantor {

/// Combines the texels within `size` of each texel, along the row and then along the column, `iterations` times.
/// Source and destination may be one texture.
class MorphKernel : public Kernel {
 public:
  /// A wider window is cut down to this, and a negative one counts as 0. The sliders ask for 7 at most; the cost grows
  /// with the size, and a preset file may ask for any.
  static constexpr int max_size = 16;

  MorphKernel(const void* command_queue, std::string kernel_name, Texture source, Texture destination, int size,
              int iterations, bool wait_until_completed, std::string library_path);

  using Kernel::process;
  void process() override;

 private:
  int size_;
  int iterations_;
};

template <EntryPoint Entry>
class MorphKernelFor final : public MorphKernel {
 public:
  MorphKernelFor(const void* command_queue, Texture source, Texture destination, int size, int iterations,
                 bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : MorphKernel(command_queue, Entry.name, std::move(source), std::move(destination), size, iterations,
                    wait_until_completed, std::move(library_path)) {}
};

/// The largest value of each channel, and at least 0.
using DilateKernel = MorphKernelFor<"kernel_dilate">;
/// The smallest value of each channel, and at most 1.
using ErodeKernel = MorphKernelFor<"kernel_erode">;
/// The mean colour, as a* and b*, at the texel's own lightness.
using SaturationAverage = MorphKernelFor<"kernel_saturation_average">;

}  // namespace velantor

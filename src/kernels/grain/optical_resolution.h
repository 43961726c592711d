#pragma once

#include <string>

#include "kernels/ops/unary_kernel.h"

namespace velantor {

struct DeresolutionOptions {
  PerChannel<float> radius{};  ///< In pixels. A radius of 0 makes its channel 0.
};

/// Softens an image as the limited resolution of a film would.
class OpticalResolution : public UnaryKernel {
 public:
  OpticalResolution(const void* command_queue, Texture source, Texture destination, const PerChannel<float>& radius,
                    const ChannelsTransform& transform = {}, VLTR_EdgeMode edge_mode = VLTR_ADDRESS_CLAMP,
                    bool wait_until_completed = default_wait_until_completed, std::string library_path = {});
  /// The radius of red, green and blue; that of alpha is 0.
  OpticalResolution(const void* command_queue, Texture source, Texture destination, float radius,
                    const ChannelsTransform& transform = {}, VLTR_EdgeMode edge_mode = VLTR_ADDRESS_CLAMP,
                    bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : OpticalResolution(command_queue, std::move(source), std::move(destination), {radius, radius, radius, 0},
                          transform, edge_mode, wait_until_completed, std::move(library_path)) {}
};

}  // namespace velantor

#pragma once

#include <string>

#include "kernels/ops/unary_kernel.h"

namespace velantor {

struct GaussianBlurOptions {
  PerChannel<float> radius{};  ///< In pixels, twice the standard deviation. 0 leaves the channel alone.
  float accuracy = 0.001f;     ///< The share of the middle weight at which the curve is cut off.
};

/// A Gaussian blur with a radius for each channel. A wide one works at a reduced resolution.
class GaussianBlur : public UnaryKernel {
 public:
  GaussianBlur(const void* command_queue, Texture source, Texture destination, const PerChannel<float>& radius,
               const ChannelsTransform& transform, VLTR_EdgeMode edge_mode, float accuracy,
               bool wait_until_completed = default_wait_until_completed, std::string library_path = {});
  /// Leaves alpha alone.
  GaussianBlur(const void* command_queue, Texture source, Texture destination, float radius,
               const ChannelsTransform& transform, VLTR_EdgeMode edge_mode, float accuracy,
               bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  void set_radius(const PerChannel<float>& radius);
};

}  // namespace velantor

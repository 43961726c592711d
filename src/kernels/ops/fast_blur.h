#pragma once

#include <string>
#include <vector>

#include "gpu/kernel.h"
#include "kernels/ops/texel_buffer.h"

namespace velantor {

/// Blurs all four channels, with one bilinear sample for every two weights. A wide blur works on a shrunken copy.
class FastBlur : public Kernel {
 public:
  enum class Mode { gaussian, smooth };

  /// `radius` is in pixels. Source and destination may be one texture.
  FastBlur(const void* command_queue, Texture source, Texture destination, float radius, Mode mode,
           bool wait_until_completed = default_wait_until_completed, std::string library_path = {});
  FastBlur(const void* command_queue, Texture source, Texture destination, float radius,
           bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  /// What an earlier radius has added to the shrinking stays.
  void set_radius(float radius);

  using Kernel::process;
  void process() override;

 private:
  struct Options {
    std::vector<float> weights;
    std::vector<float> offsets;  ///< Of each sample from the centre, in texels. It is taken on both sides.
    float downscale = 1;
    Mode mode = Mode::gaussian;
  };

  void pair_up(const std::vector<float>& kernel);

  float radius_ = 0;
  Options options_;
};

}  // namespace velantor

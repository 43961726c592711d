#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Moves, turns and scales an image about its centre, over opaque black. It can work in place.
class TransformKernel : public Kernel {
 public:
  struct Options {
    float x = 0;      ///< In image widths.
    float y = 0;      ///< In image heights.
    float angle = 0;  ///< In radians.
    float scale_x = 1;
    float scale_y = 1;
  };

  TransformKernel(const void* command_queue, const Options& options, Texture source = {}, Texture destination = {},
                  bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  using Kernel::process;
  void process() override;

 private:
  Options options_;
};

}  // namespace velantor

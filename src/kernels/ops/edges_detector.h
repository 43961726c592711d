#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Maps the edges of an image, from 0 to 1: red shows changes of luma along x and green along y. Alpha is their
/// product, and so is blue, except that it jumps to 1 at a distinct corner.
class EdgesDetector : public Kernel {
 public:
  struct Options {
    float smoothing = 1;  ///< From 0, which blurs the image by 16 pixels first, to 1, which blurs it by one.
    float post_blur = 0;  ///< The radius by which the map is blurred.
    float radius = 1;     ///< How far apart the compared pixels are.
    float edge_strength = 1;
  };

  EdgesDetector(const void* command_queue, const Options& options, Texture source = {}, Texture destination = {},
                bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  using Kernel::process;
  void process() override;

 private:
  Options options_;
};

}  // namespace velantor

#pragma once

#include "gpu/memory.h"
#include "kernels/ops/plane_size.h"

namespace velantor {

/// Rows of RGBA floats in a device buffer: the form of a picture whose texels are each read many times, since a CPU
/// device reads a buffer several times faster than an image.
struct TexelBuffer {
  /// Holds anything at all.
  explicit TexelBuffer(const void* command_queue, PlaneSize plane = {});
  TexelBuffer(const void* command_queue, const Texture& source);
  /// The source, scaled bilinearly when it has another size.
  TexelBuffer(const void* command_queue, const Texture& source, PlaneSize plane);

  PlaneSize size;
  Memory texels;
};

}  // namespace velantor

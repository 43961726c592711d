#pragma once

#include <cstdint>

#include "gpu/memory.h"
#include "kernels/ops/plane_size.h"

namespace velantor {

/// The grain of a whole negative, of which only what a picture reads is stored.
///
/// The field has millions of texels whatever the size of the picture, and each pixel reads 3 x 3 of them. Along an axis
/// on which those do not touch, as in a thumbnail, three texels are stored for each pixel.
class GrainField {
 public:
  /// Passed to kernels as it lies in memory.
  struct Axis {
    std::int32_t texels;
    std::int32_t stored;
    float step;  ///< Texels from one pixel to the next.
    std::uint32_t sparse;
  };

  /// The picture shows the top left 1 / `magnification` of the field.
  GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification);

  const Axis& across() const { return across_; }
  const Axis& down() const { return down_; }
  PlaneSize stored_size() const { return {across_.stored, down_.stored}; }
  const Memory& texels() const { return texels_; }

 private:
  Axis across_;
  Axis down_;
  Memory texels_;
};

}  // namespace velantor

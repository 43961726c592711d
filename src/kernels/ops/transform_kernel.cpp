/*
 * Launches the transformation with an offset and the inverse of the scale and turn, which leads
 * from a place in the result back to one in the source. When source and destination are the same,
 * the result goes to a temporary texture and is copied back.
 */
#include "kernels/ops/transform_kernel.h"

#include <cmath>

#include "gpu/pass_kernel.h"

namespace velantor {
namespace {

// Zero, negative and NaN scales all fail the comparison and become the small positive one, since
// inverse_matrix divides by the result.
float usable(float scale) {
  constexpr float least_scale = 1e-5f;
  return scale > 0 ? scale : least_scale;
}

/// Undoes the scale and the turn, row by row. It turns in a space of square pixels, which keeps the proportions.
math::float4 inverse_matrix(const TransformKernel::Options& options, const TextureHolder& frame) {
  const float scale_x = usable(options.scale_x), scale_y = usable(options.scale_y);
  const float aspect = (frame.get_width() * scale_x) / (frame.get_height() * scale_y);
  const float cos = std::cos(options.angle), sin = std::sin(options.angle);
  // At scale 1, a quarter turn of a 200 by 100 frame has an aspect of 2 and gives {0, 0.5, -2, 0}:
  // 0.5 of the height, 50 pixels, becomes 0.25 of the width, again 50 pixels.
  return {cos / scale_x, sin / scale_x / aspect, -sin / scale_y * aspect, cos / scale_y};
}

}  // namespace

TransformKernel::TransformKernel(const void* command_queue, const Options& options, Texture source, Texture destination,
                                 bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_transformation", std::move(source), std::move(destination), wait_until_completed,
             std::move(library_path)),
      options_(options) {}

void TransformKernel::process() {
  const Texture& destination = get_destination();
  if (!destination) return;
  const bool in_place = destination == get_source();
  // A transformed texel is read from elsewhere in the source, so writing over the source would
  // spoil texels still to be read.
  const Texture target = in_place ? destination->get_desc().make(get_command_queue()) : destination;
  launch(target, get_source(), target, math::float2{options_.x, options_.y}, inverse_matrix(options_, *target));
  if (in_place) PassKernel(get_command_queue(), target, destination, get_wait_completed()).process();
}

}  // namespace velantor

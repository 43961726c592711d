/*
 * Works out the factor by which the frame geometry scales a glow, measured along the shorter side
 * of the frame.
 */
#include "kernels/optics/glow_effect.h"

namespace velantor {

float GlowEffect::frame_factor() const {
  const auto& frame = get_frame_geometry();
  if (!frame) return 1;
  return frame->frame_size.y > frame->frame_size.x
             ? frame->frame_extent.x / frame->reference_extent.x * frame->frame_size.x
             : frame->frame_extent.y / frame->reference_extent.y * frame->frame_size.y;
}

}  // namespace velantor

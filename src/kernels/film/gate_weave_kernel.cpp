/*
 * Moves the frame by the weave's scale, shift and angle, reading from a copy so that source and
 * destination may be one image.
 */
#include "kernels/film/gate_weave_kernel.h"

#include "gpu/pass_kernel.h"

namespace velantor {

void GateWeaveKernel::process() {
  // Takes the destination's size, so PassKernel also does any resizing.
  const Texture frame = get_destination()->get_desc().make(get_command_queue());
  make_step<PassKernel>(get_source(), frame).process();

  const auto& weave = state().gate_weave;
  launch(frame, frame, get_destination(), weave.scale, weave.translate_x, weave.translate_y, weave.angle);
}

}  // namespace velantor

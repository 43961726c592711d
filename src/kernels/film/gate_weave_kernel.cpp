#include "kernels/film/gate_weave_kernel.h"

#include "gpu/pass_kernel.h"

namespace velantor {

void GateWeaveKernel::process() {
  const Texture frame = get_destination()->get_desc().make(get_command_queue());
  PassKernel(get_command_queue(), get_source(), frame, get_wait_completed()).process();

  const auto& weave = state().gate_weave;
  launch(frame, frame, get_destination(), weave.scale, weave.translate_x, weave.translate_y, weave.angle);
}

}  // namespace velantor

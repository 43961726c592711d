/*
 * Supplies the stream transform kernel with its arguments: the cube's table, the gamma and log
 * parameters of the space, and the switches for LUT and function. The same LUT test feeds both the
 * kernel's switch and the identity check, so the two agree.
 */
#include "gpu/lut/stream_transform.h"

#include "base/never_destroyed.h"
#include "gpu/lut/cube_lut_cache.h"

namespace velantor {

StreamTransform::StreamTransform(const void* command_queue, Texture source, Texture destination, StreamSpace space,
                                 VLTR_TransformDirection direction, float impact, bool wait_until_completed,
                                 std::string library_path)
    : Kernel(command_queue, "kernel_stream_transform_ext", std::move(source), std::move(destination),
             wait_until_completed, std::move(library_path)),
      space_(std::move(space)),
      direction_(direction),
      impact_(impact) {}

void StreamTransform::setup(CommandEncoder& encoder) {
  // One cache serves all transforms of the process, so a LUT is uploaded once per context however
  // many transforms use it. It is never destroyed, which keeps device memory from being released
  // during static destruction.
  static auto& cubes = never_destroyed<cube_lut_cache>();
  const auto cube = cubes.get(get_command_queue(), space_, direction_);
  const auto& function = space_.transform_func;
  encoder.set_from(2, cube ? cube->get_table() : nullptr, function.cs_params.gamma, function.cs_params.log, direction_,
                   uses_lut(), !function.is_identity, impact_);
}

// An impact other than 1 is enough to make this false, even with no LUT and an identity function.
bool StreamTransform::is_identity() const { return space_.transform_func.is_identity && !uses_lut() && impact_ == 1; }

bool StreamTransform::uses_lut() const {
  // The identity flag counts only in the forward direction; for the inverse, `enabled` alone
  // decides. Without a direction the LUT comes back disabled.
  if (direction_ == VLTR_Forward && space_.transform_lut.is_identity) return false;
  return transform_lut_of(space_, direction_).enabled;
}

}  // namespace velantor

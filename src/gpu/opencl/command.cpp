/*
 * Looks up the context and the image limits of a command queue through a short-lived
 * opencl::Context, which throws when the queue yields neither device nor context. Command keeps
 * the bare queue handle and does not release it.
 */
#include "gpu/command.h"

#include <stdexcept>

#include "gpu/opencl/api.h"

namespace velantor {

const void* get_context(const void* command_queue) { return opencl::Context(command_queue).context; }

// clFinish blocks until what is already in the queue has completed, whichever encoder put it
// there.
void wait_for(const void* command_queue) { opencl::check(clFinish(opencl::as_queue(command_queue)), "Finish(queue)"); }

Command::Command(const void* command_queue, bool wait_until_completed)
    : command_queue_(opencl::Context(command_queue).queue), wait_until_completed_(wait_until_completed) {}

CommandEncoder::Size Command::get_max_texture_size(TextureDesc::Type type) const {
  const auto limit = [device = opencl::Context(command_queue_).device](cl_device_info what) {
    std::size_t texels = 0;
    if (clGetDeviceInfo(device, what, sizeof texels, &texels, nullptr) != CL_SUCCESS) {
      throw std::runtime_error("Unable to get OpenCL context");
    }
    return texels;
  };
  // A type other than i3d is answered with the 2D image limits, and the depth is then not set
  // here.
  if (type != TextureDesc::Type::i3d) return {limit(CL_DEVICE_IMAGE2D_MAX_WIDTH), limit(CL_DEVICE_IMAGE2D_MAX_HEIGHT)};
  return {limit(CL_DEVICE_IMAGE3D_MAX_WIDTH), limit(CL_DEVICE_IMAGE3D_MAX_HEIGHT), limit(CL_DEVICE_IMAGE3D_MAX_DEPTH)};
}

Texture Command::make_texture(std::size_t width, std::size_t height, std::size_t depth) const {
  return TextureDesc{.width = width, .height = height, .depth = depth, .type = TextureDesc::type_for(height, depth)}
      .make(command_queue_);
}

}  // namespace velantor

/*
 * Allocates a device buffer for a picture and, given a source, fills it by a kernel launch.
 */
#include "kernels/ops/texel_buffer.h"

#include "gpu/function.h"

namespace velantor {

// Four floats for each texel: the default plane of 1 by 1 takes 16 bytes.
TexelBuffer::TexelBuffer(const void* command_queue, PlaneSize plane)
    : size(plane), texels(MemoryHolder::Make(command_queue, plane.area() * sizeof(math::float4))) {}

TexelBuffer::TexelBuffer(const void* command_queue, const Texture& source)
    : TexelBuffer(command_queue, source, PlaneSize::of(source)) {}

TexelBuffer::TexelBuffer(const void* command_queue, const Texture& source, PlaneSize plane)
    : TexelBuffer(command_queue, plane) {
  // One work item for each texel of the buffer, not of the source.
  Function(command_queue, "kernel_image_to_texels").launch(size.work_items(), source, texels, size);
}

}  // namespace velantor

/*
 * Moves RGBA pixels between plain memory and textures. Uploads go straight into a float32 texture,
 * or through a staging buffer and a kernel that fills a float16 one. Downloads use a kernel, a
 * queued copy or a blocking read, depending on where the pixels live.
 */
#include "gpu/transfer.h"

#include <stdexcept>

namespace velantor {

Rgba2Texture::Rgba2Texture(const void* command_queue, const float* pixels, std::size_t width, std::size_t height,
                           bool device_memory, bool half_float, bool wait_until_completed, std::string library_path)
    : Function(command_queue, "kernel_buffer_to_texture", wait_until_completed, std::move(library_path)),
      half_float_(half_float) {
  set(pixels, width, height, device_memory);
}

void Rgba2Texture::set(const float* pixels, std::size_t width, std::size_t height, bool device_memory) {
  if (!pixels) return;
  const void* queue = get_command_queue();
  TextureDesc desc{.width = width, .height = height};
  if (!half_float_) {
    texture_ = TextureHolder::Make(queue, desc, pixels, device_memory);
    return;
  }

  // The length is taken while desc is still float32, like the pixels: 2 by 2 texels need 64 bytes,
  // but would count as 32 once the format is float16.
  const Memory staging = MemoryDesc{.length = desc.length(), .kind = device_memory}.make(queue, pixels);
  desc.pixel_format = TextureDesc::PixelFormat::float16;
  texture_ = desc.make(queue);
  launch(texture_, staging, texture_);
}

RgbaFromTexture::RgbaFromTexture(const void* command_queue, float* pixels, const Texture& source, bool device_memory,
                                 bool through_kernel, bool wait_until_completed, std::string library_path)
    : Function(command_queue, "kernel_texture_to_buffer", wait_until_completed, std::move(library_path)) {
  if (!source) throw std::runtime_error("Texture could not be read");
  // through_kernel has no effect on host memory, which is read with get_contents.
  if (device_memory && through_kernel) {
    launch(source, source, MemoryHolder::Make(command_queue, pixels));
    return;
  }
  // Both calls keep the texture's own format. copy_to_buffer only queues its work, so the device
  // buffer may still be unfilled when the constructor returns.
  const Error error =
      device_memory ? source->copy_to_buffer(pixels) : source->get_contents(pixels, source->get_length());
  if (error) throw std::runtime_error(error.message());
}

}  // namespace velantor

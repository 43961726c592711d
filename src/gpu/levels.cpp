/*
 * Moves 8-bit levels between host memory and textures, with one kernel for each direction. Rows
 * lie `stride` bytes apart, so the host array must hold `stride` times the height in bytes.
 */
#include "gpu/levels.h"

#include <stdexcept>
#include <vector>

#include "gpu/function.h"

namespace velantor {

Texture upload_levels(const void* command_queue, const std::uint8_t* levels, std::size_t width, std::size_t height,
                      std::size_t stride) {
  std::vector<float> values(256);
  // The kernel gets the value of each of the 256 possible levels as a table.
  for (std::size_t level = 0; level < values.size(); ++level) values[level] = level_value(level);

  Texture texture =
      TextureDesc{.width = width, .height = height, .pixel_format = TextureDesc::PixelFormat::unorm8}.make(
          command_queue);
  // The texture is already filled when the caller gets it.
  constexpr bool wait = true;
  Function(command_queue, "kernel_levels_to_texture", wait)
      .launch(texture, MemoryHolder::Make(command_queue, levels, stride * height), static_cast<std::int32_t>(stride),
              MemoryHolder::Make(command_queue, values), texture);
  return texture;
}

void download_levels(const void* command_queue, const Texture& source, std::uint8_t* levels, std::size_t stride) {
  const Memory target = MemoryHolder::Wrap(command_queue, levels, stride * source->get_height());
  Function(command_queue, "kernel_texture_to_levels").launch(source, source, target, static_cast<std::int32_t>(stride));
  // The launch above does not wait; the levels are ready for the host only after this call
  // succeeds.
  if (const Error error = target->finish_on_host()) throw std::runtime_error(error.message());
}

}  // namespace velantor

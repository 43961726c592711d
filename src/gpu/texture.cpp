/*
 * Describes textures by size and format, and makes cropped, flipped and turned copies of them on
 * the device. The copies share one path: desc_like takes over the source's description, the method
 * adjusts the size where needed, and derive allocates the result and runs one kernel to fill it.
 * The source must not be null, since its description and queue are used.
 */
#include "gpu/texture.h"

#include <array>
#include <atomic>
#include <cmath>
#include <tuple>
#include <utility>

#include "gpu/function.h"

namespace velantor {
namespace {

std::atomic<bool> shared_memory_preferred = false;

TextureDesc desc_like(const Texture& source, TextureHolder::Format format) {
  TextureDesc desc = source->get_desc();
  desc.pixel_format = format.value_or(desc.pixel_format);
  return desc;
}

template <class... Arguments>
Texture derive(const Texture& source, const TextureDesc& desc, const char* kernel_name, const Arguments&... arguments) {
  // A pooled texture starts with arbitrary contents, so the kernel has to write every texel.
  Texture destination = desc.make(source->get_command_queue());
  Function(source->get_command_queue(), kernel_name).launch(destination, source, destination, arguments...);
  return destination;
}

}  // namespace

void set_prefer_shared_memory(bool prefer) { shared_memory_preferred = prefer; }

bool prefer_shared_memory() { return shared_memory_preferred; }

bool TextureDesc::operator==(const TextureDesc& other) const {
  // A field added to TextureDesc must join this list, or descriptions that differ in it compare
  // equal.
  const auto fields = [](const TextureDesc& d) {
    return std::tie(d.width, d.height, d.depth, d.channels, d.pixel_format, d.type, d.mem_flags);
  };
  return fields(*this) == fields(other);
}

std::size_t TextureDesc::length() const {
  // Bytes per component in the order of PixelFormat, so a new format needs its entry at the same
  // position. A 4 by 2 float32 image takes 4 * 2 * 1 * 4 * 4 = 128 bytes.
  constexpr std::array<std::size_t, 6> component_bytes{2, 4, 1, 2, 4, 1};
  return width * height * depth * channels * component_bytes.at(static_cast<std::size_t>(pixel_format));
}

Texture TextureDesc::make(const void* command_queue, const void* data) const {
  return TextureHolder::Make(command_queue, *this, data);
}

TextureDesc::Type TextureDesc::type_for(std::size_t height, std::size_t depth) {
  // Depth is tested first: height 1 with depth 2 is 3D, not 1D.
  return depth > 1 ? Type::i3d : height == 1 ? Type::i1d : Type::i2d;
}

Texture TextureHolder::Crop(const Texture& source, float left, float right, float top, float bottom, Format format) {
  TextureDesc desc = desc_like(source, format);
  // Each margin rounds down to whole texels: at width 101, left and right margins of 0.25 take 25
  // each and leave 51.
  const auto texels = [](std::size_t size, float fraction) { return static_cast<int>(std::floor(size * fraction)); };
  const int origin_left = texels(desc.width, left), origin_top = texels(desc.height, top);
  const int width = static_cast<int>(desc.width) - origin_left - texels(desc.width, right);
  const int height = static_cast<int>(desc.height) - origin_top - texels(desc.height, bottom);
  if (width == 0 || height == 0) return nullptr;

  // Margins that overlap leave a size of 0, for which no texture can be made.
  desc.width = std::max(width, 0);
  desc.height = std::max(height, 0);
  return derive(source, desc, "kernel_crop", origin_left, origin_top);
}

Texture TextureHolder::Flip(const Texture& source, FlipMode mode, Format format) {
  // The mode both matches either axis; none gives false twice and still yields a new texture.
  const auto has = [mode](FlipMode axis) { return mode == axis || mode == FlipMode::both; };
  return derive(source, desc_like(source, format), "kernel_flip", has(FlipMode::horizontal), has(FlipMode::vertical));
}

Texture TextureHolder::Rotate90(const Texture& source, Rotate90Mode mode, Format format) {
  TextureDesc desc = desc_like(source, format);
  if (mode != Rotate90Mode::none) std::swap(desc.width, desc.height);
  return derive(source, desc, "kernel_rotate90", mode);
}

}  // namespace velantor

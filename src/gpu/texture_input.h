#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"
#include "gpu/texture.h"

namespace velantor {

/// Turns an encoded image or raw RGBA texels into a texture. A load that fails keeps the texture that was there.
class TextureInput {
 public:
  explicit TextureInput(const void* command_queue,
                        TextureDesc::PixelFormat pixel_format = TextureDesc::PixelFormat::float32);
  virtual ~TextureInput() = default;

  const Texture& get_texture() const { return texture_; }

  /// Integers are divided by 256 or 65536, so the white of an 8-bit file becomes 255/256.
  Error load_from_image(std::span<const std::uint8_t> file);
  Error load_from_image(const std::uint8_t* file, std::size_t length) { return load_from_image({file, length}); }

  /// The texture has the type that `TextureDesc::type_for` gives.
  Error load_from_data(const float* data, std::size_t width, std::size_t height, std::size_t depth = 1);
  Error load_from_data(const std::vector<float>& data, std::size_t width, std::size_t height, std::size_t depth = 1);

  /// The texels that `load_from_image` would upload.
  static Error decode_image(std::span<const std::uint8_t> file, TextureDesc::PixelFormat pixel_format,
                            std::vector<std::uint8_t>& pixels, std::size_t& width, std::size_t& height,
                            std::size_t& channels);

 protected:
  /// Every load ends here. Data whose `length` in bytes is not the texture's is refused.
  Error load(const TextureDesc& desc, const void* data, std::size_t length);
  TextureDesc describe(std::size_t width, std::size_t height, std::size_t depth) const;

 private:
  const void* command_queue_;
  TextureDesc::PixelFormat pixel_format_;
  Texture texture_;
};

}  // namespace velantor

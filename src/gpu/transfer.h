#pragma once

#include <cstddef>
#include <string>

#include "gpu/function.h"

// Pixels are rows of RGBA floats without padding. With `device_memory` the pointer is a device buffer.
namespace velantor {

/// Makes a texture from pixels.
class Rgba2Texture : public Function {
 public:
  Rgba2Texture(const void* command_queue, const float* pixels, std::size_t width, std::size_t height,
               bool device_memory = false, bool half_float = false, bool wait_until_completed = true,
               std::string library_path = {});

  /// Replaces the texture, unless `pixels` is null.
  void set(const float* pixels, std::size_t width, std::size_t height, bool device_memory = false);
  const Texture& get_texture() const { return texture_; }

 private:
  bool half_float_;
  Texture texture_;
};

/// Reads a texture into pixels when it is constructed, and throws when that fails.
class RgbaFromTexture : public Function {
 public:
  RgbaFromTexture(const void* command_queue, float* pixels, const Texture& source, bool device_memory = false,
                  bool through_kernel = false, bool wait_until_completed = true, std::string library_path = {});
};

}  // namespace velantor

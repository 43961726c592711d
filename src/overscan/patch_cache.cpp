#include "overscan/patch_cache.h"

#include <array>
#include <cstring>

#include "base/never_destroyed.h"
#include "gpu/command.h"
#include "gpu/texture_input.h"

namespace velantor::impl {
namespace {

/// Measures the ink of float RGBA pixels. A bilinear read sees a texel from up to a texel away.
PatchTexture upload(const void* command_queue, const std::vector<std::uint8_t>& pixels, std::size_t width,
                    std::size_t height) {
  PatchTexture patch{TextureDesc{.width = width, .height = height}.make(command_queue, pixels.data()), {1, 1}, {0, 0}};
  for (std::size_t i = 0; i < width * height; ++i) {
    std::array<float, 4> texel;
    std::memcpy(texel.data(), &pixels[i * sizeof texel], sizeof texel);
    if (texel[0] + texel[1] + texel[2] == 0) continue;
    const std::size_t column = i % width, row = i / width;
    const float x = column + 0.5f, y = row + 0.5f;
    patch.ink_low = {std::min(patch.ink_low.x, (x - 1) / width), std::min(patch.ink_low.y, (y - 1) / height)};
    patch.ink_high = {std::max(patch.ink_high.x, (x + 1) / width), std::max(patch.ink_high.y, (y + 1) / height)};
  }
  return patch;
}

}  // namespace

PatchTexture patch_cache::get(const void* command_queue, const std::shared_ptr<states::PatchImage>& image,
                              std::size_t index) try {
  if (!image || image->data.empty()) return {};
  const Key key{get_context(command_queue), image->type_id, index, image->data.size(), image->width, image->height};
  if (const auto texture = textures_.find(key)) return *texture;

  std::vector<std::uint8_t> pixels;
  std::size_t width = 0, height = 0, channels = 0;
  if (const Error error =
          TextureInput::decode_image(image->data, TextureDesc::PixelFormat::float32, pixels, width, height, channels)) {
    diagnostic_log(" **** patch_cache PATCH cache error: image buffer is not VALID. message = %s",
                   error.message().c_str());
    return {};
  }
  return textures_.store(key, upload(command_queue, pixels, width, height), pixels.size());
} catch (const std::exception& error) {
  diagnostic_log(" **** patch_cache PATCH cache exception: %s", error.what());
  return {};
}

patch_cache& patch_cache_instance() {
  static auto& cache = never_destroyed<patch_cache>();
  return cache;
}

}  // namespace velantor::impl

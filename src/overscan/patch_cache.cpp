/*
 * Turns encoded marks into device textures and keeps them for later calls. A lookup comes first;
 * on a miss the file is decoded to float pixels, scanned for ink and uploaded, and the result is
 * stored with its ink box. Failures are logged and come back as an empty result instead of an
 * exception.
 */
#include "overscan/patch_cache.h"

#include <cstring>

#include "base/never_destroyed.h"
#include "gpu/command.h"
#include "gpu/texture_input.h"

namespace velantor::impl {
namespace {

/// Measures the ink of float RGBA pixels. A bilinear read sees a texel from up to a texel away.
PatchTexture upload(const void* command_queue, const std::vector<std::uint8_t>& pixels, std::size_t width,
                    std::size_t height) {
  std::vector<math::float4> texels(width * height);
  std::memcpy(texels.data(), pixels.data(), texels.size() * sizeof(math::float4));
  // The box starts inside out, low at 1 and high at 0, so that the first ink sets both corners. An
  // all-black mark keeps it that way.
  PatchTexture patch{{}, {1, 1}, {0, 0}};
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      math::float4& texel = texels[y * width + x];
      // The decoded alpha is dropped, as this channel becomes the ink flag. Clearing it here
      // cannot undo a flag, because ink only marks its own texel and ones already visited, to the
      // left and above. So one pass in this order is enough.
      texel.w = 0;
      if (texel.x + texel.y + texel.z == 0) continue;
      // At the first column or row the neighbour is the texel itself, which keeps the unsigned
      // index from wrapping.
      const std::size_t left = x - (x > 0), above = y - (y > 0);
      texel.w = texels[y * width + left].w = texels[above * width + x].w = texels[above * width + left].w = 1;
      // Ink at x = 5 has its centre at 5.5 and reaches one texel either way, so in a width of 64
      // the box spans 4.5 / 64 to 6.5 / 64.
      patch.ink_low = {std::min(patch.ink_low.x, (x - 0.5f) / width), std::min(patch.ink_low.y, (y - 0.5f) / height)};
      patch.ink_high = {std::max(patch.ink_high.x, (x + 1.5f) / width),
                        std::max(patch.ink_high.y, (y + 1.5f) / height)};
    }
  }
  patch.texture = TextureDesc{.width = width, .height = height}.make(command_queue, texels.data());
  return patch;
}

}  // namespace

PatchTexture patch_cache::get(const void* command_queue, const std::shared_ptr<states::PatchImage>& image,
                              std::size_t index) try {
  if (!image || image->data.empty()) return {};
  // Queues that yield the same context share their textures.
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

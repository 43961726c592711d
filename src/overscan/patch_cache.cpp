#include "overscan/patch_cache.h"

#include "gpu/command.h"
#include "gpu/texture_input.h"

namespace velantor::impl {

Texture patch_cache::get(const void* command_queue, const std::shared_ptr<states::PatchImage>& image,
                         std::size_t index) try {
  if (!image || image->data.empty()) return {};
  const Key key{get_context(command_queue), image->type_id, index, image->data.size(), image->width, image->height};
  if (const auto texture = textures_.find(key)) return *texture;

  TextureInput input(command_queue);
  if (const Error error = input.load_from_image(image->data)) {
    diagnostic_log(" **** patch_cache PATCH cache error: image buffer is not VALID. message = %s",
                   error.message().c_str());
    return {};
  }
  return textures_.store(key, input.get_texture(), input.get_texture()->get_length());
} catch (const std::exception& error) {
  diagnostic_log(" **** patch_cache PATCH cache exception: %s", error.what());
  return {};
}

patch_cache& patch_cache_instance() {
  static patch_cache cache;
  return cache;
}

}  // namespace velantor::impl

/*
 * Decodes pictures embedded as Qt resources and uploads them on first use, keeping one texture for
 * each device context. One lock covers both lookup and upload, so threads that ask together share
 * one upload.
 */
#include "kernels/overlay/image_cache.h"

#include <QResource>

#include "base/never_destroyed.h"
#include "gpu/command.h"
#include "gpu/texture_input.h"

// `Q_INIT_RESOURCE` must be used outside a namespace.
static void register_legends() { Q_INIT_RESOURCE(legends); }

namespace velantor::overlay {

Texture image_cache::get(const void* command_queue) try {
  const std::lock_guard lock(mutex_);
  Texture& texture = textures_[get_context(command_queue)];
  if (texture) return texture;

  register_legends();
  const QResource file(QString::fromStdString(resource_));
  // Half floats hold every level of an 8-bit picture exactly.
  TextureInput input(command_queue, TextureDesc::PixelFormat::float16);
  // The entry stays empty on failure, so the next call tries again.
  if (input.load_from_image(file.data(), file.size())) return {};
  // Another queue of the same context may be given this texture, so the upload has to finish
  // first.
  wait_for(command_queue);
  return texture = input.get_texture();
} catch (const std::exception& error) {
  diagnostic_log("Overlay image %s: %s", resource_.c_str(), error.what());
  return {};
}

void image_cache::clear() {
  const std::lock_guard lock(mutex_);
  textures_.clear();
}

image_cache& false_color_gradient_image() {
  static auto& cache = never_destroyed<image_cache>(":/legends/falsecolor_gradient.png");
  return cache;
}

image_cache& false_color_scale_image() {
  static auto& cache = never_destroyed<image_cache>(":/legends/falsecolor_scale.png");
  return cache;
}

}  // namespace velantor::overlay

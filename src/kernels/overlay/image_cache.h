#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "gpu/texture.h"

namespace velantor::overlay {

/// One embedded picture as a texture, uploaded once for each device context. Any thread may ask.
class image_cache {
 public:
  explicit image_cache(std::string resource) : resource_(std::move(resource)) {}

  /// Empty when the picture cannot be decoded or uploaded.
  Texture get(const void* command_queue);
  void clear();

 private:
  std::string resource_;
  std::mutex mutex_;
  std::map<const void*, Texture> textures_;
};

// The two halves of the false-colour legend. Both are frames of 16:9, transparent but for a strip at the left edge.
image_cache& false_color_gradient_image();
image_cache& false_color_scale_image();

}  // namespace velantor::overlay

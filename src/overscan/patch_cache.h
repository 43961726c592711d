#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>

#include "gpu/texture.h"
#include "overscan/patch_bundle.h"
#include "overscan/recent_cache.h"

namespace velantor::impl {

/// The textures of the marks that were drawn lately. Any thread may use it.
class patch_cache {
 public:
  /// `index` is the image's place in its group. Empty when there is no image, or it cannot be decoded or uploaded.
  Texture get(const void* command_queue, const std::shared_ptr<states::PatchImage>& image, std::size_t index);

 private:
  /// The device context, the type, the index, and the length, width and height of the file.
  using Key = std::tuple<const void*, std::uint64_t, std::size_t, std::size_t, std::size_t, std::size_t>;

  RecentCache<Key, Texture> textures_{std::size_t{256} << 20};
};

patch_cache& patch_cache_instance();

}  // namespace velantor::impl

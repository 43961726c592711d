#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>

#include "base/recent_cache.h"
#include "base/vector.h"
#include "gpu/texture.h"
#include "overscan/patch_bundle.h"

namespace velantor {

/// A mark on the device.
struct PatchTexture {
  /// Its alpha is 0 where the 2 x 2 texels that begin there are all black, which most are.
  Texture texture;
  /// The corners of the box outside which the texture reads black, from 0 to 1 over it.
  math::float2 ink_low, ink_high;
};

namespace impl {

/// The textures of the marks that were drawn lately. Any thread may use it.
class patch_cache {
 public:
  /// `index` is the image's place in its group. The texture is empty when there is no image, or it cannot be decoded or
  /// uploaded.
  PatchTexture get(const void* command_queue, const std::shared_ptr<states::PatchImage>& image, std::size_t index);
  void clear() { textures_.clear(); }

 private:
  /// The device context, the type, the index, and the length, width and height of the file.
  using Key = std::tuple<const void*, std::uint64_t, std::size_t, std::size_t, std::size_t, std::size_t>;

  /// Room for the marks of one render with every slider at its end.
  RecentCache<Key, PatchTexture> textures_{std::size_t{384} << 20};
};

patch_cache& patch_cache_instance();

}  // namespace impl
}  // namespace velantor

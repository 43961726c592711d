#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "gpu/texture.h"

namespace velantor {

/// What an entry point is given in place of a gate mask when there is none.
inline Texture no_gate_mask(const void* command_queue) {
  return TextureDesc{.width = 1, .height = 1}.make(command_queue);
}

/// Hands the gate mask to other effects. The mask is white where the photograph shows and black on the film around
/// it. An empty pointer, or a texture whose width or height is 1, means no mask.
class OverscanMask {
 public:
  void set_mask_texture(Texture mask) { mask_ = std::move(mask); }
  const Texture& get_mask_texture() const { return mask_; }

  /// Listeners are called in the order added, on the rendering thread, each time a new mask has been stored.
  void add_item(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  const std::vector<std::function<void()>>& get_items() const { return listeners_; }

 private:
  Texture mask_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace velantor

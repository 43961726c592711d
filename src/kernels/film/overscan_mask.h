#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velantor {

class TextureHolder;

/// Hands the gate mask to other effects. The mask is white where the photograph shows and black on the film around
/// it. An empty pointer, or a texture whose width or height is 1, means no mask.
class OverscanMask {
 public:
  void set_mask_texture(std::shared_ptr<TextureHolder> mask) { mask_ = std::move(mask); }
  const std::shared_ptr<TextureHolder>& get_mask_texture() const { return mask_; }

  /// Listeners are called in the order added, on the rendering thread, each time a new mask has been stored.
  void add_item(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  const std::vector<std::function<void()>>& get_items() const { return listeners_; }

 private:
  std::shared_ptr<TextureHolder> mask_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace velantor

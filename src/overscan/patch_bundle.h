#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "overscan/embedded_image_table.h"
#include "state/patch_state.h"

namespace velantor {
namespace states {

/// One mark, light on black.
struct PatchImage {
  std::uint64_t type_id = 0;
  EncodedImage data;
  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t channels = 4;  ///< Once it is a texture.
  int tag = 0;
};

}  // namespace states

/// The marks of one type of damage, in shuffled groups of equal length. The key of a group is the area of its images.
class PatchBundle {
 public:
  /// Takes the files of `images` that are PNG, whose bytes must outlive the bundle.
  PatchBundle(states::PatchState defaults, const EmbeddedImageTable& images, int tag, std::vector<int> kinds,
              std::size_t group_limit);

  /// The default settings of the type.
  const states::PatchState& get_state() const { return state_; }
  const std::vector<int>& get_kinds() const { return kinds_; }
  /// In ascending order.
  std::vector<std::size_t> get_sizes() const;
  std::size_t get_count(std::size_t size) const;
  /// Takes `index` modulo the count. Empty when there is no such group.
  std::shared_ptr<states::PatchImage> get_image(std::size_t size, std::size_t index) const;

 private:
  states::PatchState state_;
  std::vector<int> kinds_;
  std::map<std::size_t, std::vector<std::shared_ptr<states::PatchImage>>> groups_;
};

}  // namespace velantor

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "base/vector.h"
#include "state/patch_state.h"

namespace velantor {

/// How one mark lies on a picture. It has the layout of the kernels' record of this name.
struct patch_params_t {
  math::float2 position;     ///< Of the centre, as fractions of the picture's size.
  math::float2 scale{1, 1};  ///< On a picture of the reference size.
  float viewport_scale = 1;  ///< The picture's size against the reference size.
  float angle = 0;           ///< In radians.
  std::array<float, 9> warp{1, 0, 0, 0, 1, 0, 0, 0, 1};
  float opacity = 1;
  float chromaticity = 1;
  std::uint32_t flip_vertical = 0;
  std::uint32_t flip_horizontal = 0;
  std::uint32_t inverse = 0;  ///< Dark instead of light.

  bool operator==(const patch_params_t&) const = default;
};

namespace impl {

/// Remembers the random choices for each slot of frozen damage. A choice holds for one type with the same scale, size
/// balance and negative balance, in whole slider steps. Any thread may use it.
class patch_params_cache {
 public:
  /// The first candidate that was offered for the slot.
  std::size_t get_index(std::size_t candidate, const states::PatchState& type, std::size_t slot);
  patch_params_t get_params(const patch_params_t& candidate, const states::PatchState& type, std::size_t slot);

  void clear();

 private:
  using Key = std::tuple<std::string, std::size_t, float, float, float>;
  static Key key(const states::PatchState& type, std::size_t slot);

  std::map<Key, patch_params_t> records_;
  std::map<Key, std::size_t> indexes_;
  std::mutex mutex_;
};

patch_params_cache& patch_params_cache_instance();

}  // namespace impl
}  // namespace velantor

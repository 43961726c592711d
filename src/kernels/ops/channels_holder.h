#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/vector.h"
#include "gpu/memory.h"
#include "kernels/ops/plane_size.h"

namespace velantor {

inline constexpr std::size_t channel_count = 4;

/// One value each for red, green, blue and alpha.
template <class T>
using PerChannel = std::array<T, channel_count>;

/// The size of an image, and the resolution at which each of its channels is kept.
struct ChannelsDesc {
  static constexpr PerChannel<math::float2> full_scale{{{1, 1}, {1, 1}, {1, 1}, {1, 1}}};

  std::size_t width = 0;
  std::size_t height = 0;
  PerChannel<math::float2> scale = full_scale;

  std::uint64_t hash() const;
};

/// A buffer of floats for each chosen channel of an image.
class ChannelsHolder {
 public:
  static std::shared_ptr<ChannelsHolder> Make(const void* command_queue, const ChannelsDesc& desc,
                                              const PerChannel<bool>& mask);

  const ChannelsDesc& get_desc() const { return desc_; }
  static constexpr std::size_t size() { return channel_count; }
  PlaneSize get_size(std::size_t channel) const;
  std::size_t get_width(std::size_t channel) const { return get_size(channel).width; }
  std::size_t get_height(std::size_t channel) const { return get_size(channel).height; }
  math::float2 get_scale(std::size_t channel) const { return desc_.scale.at(channel); }
  /// Empty for a channel that was not chosen.
  const Memory& at(std::size_t channel) const { return buffers_.at(channel); }

 private:
  ChannelsDesc desc_;
  PerChannel<Memory> buffers_;
};

}  // namespace velantor

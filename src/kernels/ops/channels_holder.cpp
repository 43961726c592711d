/*
 * Allocates the separate float buffers of an image's channels, each sized by its own scale, and
 * sums up a description of them in one number.
 */
#include "kernels/ops/channels_holder.h"

namespace velantor {

// The shift tells channels apart: a scale of 1 x 1 adds 10100 for red but 20200 for green.
std::uint64_t ChannelsDesc::hash() const {
  std::uint64_t sum = width * 1'000'000'000 + height * 10'000'000;
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    sum += static_cast<std::uint64_t>(scale[channel].x * 10'000 + scale[channel].y * 100) << channel;
  }
  return sum;
}

std::shared_ptr<ChannelsHolder> ChannelsHolder::Make(const void* command_queue, const ChannelsDesc& desc,
                                                     const PerChannel<bool>& mask) {
  auto holder = std::make_shared<ChannelsHolder>();
  holder->desc_ = desc;
  // An empty image gets a holder without buffers, which at() then returns as empty.
  if (desc.width == 0 || desc.height == 0) return holder;

  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    if (!mask[channel]) continue;
    // get_size reads desc_, which must be set by now.
    const std::size_t length = holder->get_size(channel).area() * sizeof(float);
    holder->buffers_[channel] = MemoryHolder::Make(command_queue, nullptr, length, TextureDesc::no_host_access);
  }
  return holder;
}

PlaneSize ChannelsHolder::get_size(std::size_t channel) const {
  const PlaneSize image{static_cast<std::int32_t>(desc_.width), static_cast<std::int32_t>(desc_.height)};
  return image.scaled(get_scale(channel));
}

}  // namespace velantor

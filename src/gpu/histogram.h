#pragma once

#include <cstddef>
#include <vector>

namespace velantor {

/// Pixel counts by value, for the channels red, green, blue and luma in this order.
class Histogram {
 public:
  using Channel = std::vector<float>;

  explicit Histogram(std::size_t channel_count = 4, std::size_t bins = 256) : values_(channel_count, Channel(bins)) {}
  explicit Histogram(std::vector<Channel> channels) : values_(std::move(channels)) {}

  std::size_t get_channel_count() const { return values_.size(); }
  std::size_t get_bins() const { return values_.empty() ? 0 : values_.front().size(); }
  Channel get_channel(std::size_t index) const { return values_.at(index); }

 private:
  std::vector<Channel> values_;
};

/// The channel scaled so that its largest value is `height`. One without counts stays all zeros.
Histogram::Channel scale_to_height(Histogram::Channel channel, float height);

}  // namespace velantor

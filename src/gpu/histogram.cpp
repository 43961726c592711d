/*
 * Scales a histogram channel in proportion to its peak, skipping the division when the peak is
 * zero.
 */
#include "gpu/histogram.h"

#include <algorithm>

namespace velantor {

Histogram::Channel scale_to_height(Histogram::Channel channel, float height) {
  const float largest = channel.empty() ? 0 : std::ranges::max(channel);
  if (largest > 0) {
    for (float& value : channel) value = value * height / largest;
  }
  return channel;
}

}  // namespace velantor

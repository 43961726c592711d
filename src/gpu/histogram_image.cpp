/*
 * Counts pixels in two launches and turns the counters into a histogram on the host. The first
 * launch counts the source, transformed if asked, into a separate set of counters for each work
 * group; the second adds these sets up. The sums are then read back, split by channel and
 * optionally trimmed at both ends.
 */
#include "gpu/histogram_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "gpu/lut/stream_transform.h"

namespace velantor {
namespace {

// As in histogram.cl: each channel has one more counter than bins, for the whites.
constexpr std::size_t bins = 256, channel_count = 4, counters_per_channel = bins + 1;
using Counters = std::array<std::uint32_t, channel_count * counters_per_channel>;

/// Takes `low` bins off the dark end and `high` off the bright one.
void trim(Histogram::Channel& channel, float low, float high) {
  for (std::size_t i = 0; i < bins; ++i) {
    // With `low` 1.5, bin 0 is multiplied by 0, bin 1 by 0.5 and the later ones by 1.
    channel[i] *= std::clamp(i + 1 - low, 0.0f, 1.0f) * std::clamp(bins - i - high, 0.0f, 1.0f);
  }
}

}  // namespace

HistogramImage::HistogramImage(const void* command_queue, Texture source, Options options, bool wait_until_completed,
                               std::string library_path)
    : Function(command_queue, "kernel_histogram_image", wait_until_completed, std::move(library_path)),
      source_(std::move(source)),
      options_(std::move(options)),
      histogram_(channel_count, bins) {}

void HistogramImage::process() {
  if (!source_) return;
  const void* queue = get_command_queue();
  // Has to equal the group count of the launch below, which sizes itself from the same texture,
  // since each group needs its own 4 * 257 counters.
  const std::size_t groups = get_compute_size(get_texture_size(source_)).groups;
  const Memory partial = MemoryHolder::Make(queue, groups * sizeof(Counters));
  launch(source_, transformed_source(), options_.luma_type, partial);

  Counters counters;
  const Memory sums = MemoryHolder::Make(queue, sizeof counters);
  // Waits whatever this object's own flag says, because the sums are read right after.
  Function(queue, "kernel_sum_partial_histogram_image", true, get_library_path())
      .launch({counters_per_channel, channel_count}, partial, static_cast<int>(groups), sums);
  if (const Error error = sums->get_contents(counters.data(), sizeof counters)) {
    throw std::runtime_error(error.message());
  }

  std::vector<Histogram::Channel> channels;
  for (auto first = counters.begin(); first != counters.end(); first += counters_per_channel) {
    // Copies 256 of the 257 counters, which leaves out the one for the whites.
    channels.emplace_back(first, first + bins);
    if (options_.trim_edges) trim(channels.back(), options_.trim_low, options_.trim_high);
  }
  histogram_ = Histogram(std::move(channels));
}

Texture HistogramImage::transformed_source() const {
  if (!options_.transform.enabled) return source_;
  StreamTransform transform(get_command_queue(), source_, nullptr, options_.transform.space,
                            options_.transform.direction, 1, get_wait_completed(), get_library_path());
  // Saves a texture and a pass when the transform would change nothing.
  if (transform.is_identity()) return source_;
  transform.process(source_, source_->get_desc().make(get_command_queue()));
  return transform.get_destination();
}

}  // namespace velantor

#include "kernels/ops/channels.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velantor {
namespace {

/// The channels of one size, which share a pass over the image.
struct ChannelGroup {
  PlaneSize size;              ///< Of the buffers, which may hold only some rows.
  PerChannel<Memory> buffers;  ///< Every parameter needs a buffer, so those outside the group repeat a member's.
  PerChannel<std::int32_t> members{};
};

std::vector<ChannelGroup> group_by_size(const ChannelsHolder& holder) {
  std::vector<ChannelGroup> groups;
  for (std::size_t channel = 0; channel < ChannelsHolder::size(); ++channel) {
    const Memory& buffer = holder.at(channel);
    if (!buffer) continue;
    const PlaneSize size = holder.get_size(channel);
    auto group = std::ranges::find(groups, size, &ChannelGroup::size);
    if (group == groups.end()) group = groups.insert(group, {size, {buffer, buffer, buffer, buffer}});
    group->buffers[channel] = buffer;
    group->members[channel] = 1;
  }
  return groups;
}

/// The rows of the band, and the size of a group's channels in the whole image.
struct Band {
  PlaneSize size;
  std::int32_t first;
  std::int32_t count;
};

/// A band of `rows` of a picture of `size`, whose channels have `group`'s size unless the band is not all of them.
Band band_of(const ChannelGroup& group, PlaneSize size, RowBand rows) {
  if (rows.count < 0) return {group.size, 0, group.size.height};
  return {{group.size.width, size.height}, rows.first, std::min(rows.count, size.height - rows.first)};
}

/// Sets the arguments that follow the images and the band, which are the same in both directions.
void encode(CommandEncoder& encoder, int first, const ChannelGroup& group, const ChannelsTransform& transform,
            bool apply_transform) {
  encoder.set_from(first, group.members, transform.slope, transform.offset, transform.enabled,
                   apply_transform ? transform.direction : VLTR_None, transform.type);
}

}  // namespace

ChannelsTransform ChannelsTransform::reversed() const {
  ChannelsTransform other = *this;
  if (direction != VLTR_None) other.direction = direction == VLTR_Forward ? VLTR_Inverse : VLTR_Forward;
  return other;
}

ChannelsInput::ChannelsInput(const void* command_queue, Texture source, const ChannelsTransform& transform,
                             const PerChannel<math::float2>& scale, const PerChannel<bool>& mask,
                             bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "image_to_one_channel", std::move(source), {}, wait_until_completed,
             std::move(library_path)),
      transform_(transform),
      scale_(scale),
      mask_(mask) {}

void ChannelsInput::set_source(const Texture& source) {
  if (get_texture_size(source) != get_texture_size(get_source())) holder_.reset();
  Kernel::set_source(source);
}

void ChannelsInput::set_rows(RowBand rows) {
  if (rows.count != rows_.count) holder_.reset();
  rows_ = rows;
}

void ChannelsInput::process() {
  const PlaneSize size = PlaneSize::of(get_source());
  if (!holder_) {
    const int height = rows_.count < 0 ? size.height : std::min(rows_.count, size.height);
    holder_ = ChannelsHolder::Make(get_command_queue(), {std::size_t(size.width), std::size_t(height), scale_}, mask_);
  }

  for (const ChannelGroup& group : group_by_size(*holder_)) {
    const Band band = band_of(group, size, rows_);
    execute([&](CommandEncoder& encoder) {
      const auto& [red, green, blue, alpha] = group.buffers;
      encoder.set_from(0, get_source(), red, green, blue, alpha, band.size, band.first, band.count);
      encode(encoder, 8, group, transform_, transform_.on_input);
      return PlaneSize{group.size.width, band.count}.work_items();
    });
  }
}

ChannelsOutput::ChannelsOutput(const void* command_queue, Texture destination, std::shared_ptr<ChannelsHolder> holder,
                               const ChannelsTransform& transform, bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "one_channel_to_image", {}, std::move(destination), wait_until_completed,
             std::move(library_path)),
      holder_(std::move(holder)),
      transform_(transform) {}

void ChannelsOutput::process() {
  if (!holder_) return;
  const PlaneSize size = PlaneSize::of(get_destination());
  for (const ChannelGroup& group : group_by_size(*holder_)) {
    const Band band = rows_.count < 0 ? Band{group.size, 0, size.height} : band_of(group, size, rows_);
    execute([&](CommandEncoder& encoder) {
      const auto& [red, green, blue, alpha] = group.buffers;
      encoder.set_from(0, get_destination(), get_destination(), red, green, blue, alpha, band.size, band.first,
                       band.count, rows_.count < 0 ? 0 : held_);
      encode(encoder, 10, group, transform_, transform_.on_output);
      return PlaneSize{size.width, band.count}.work_items();
    });
  }
}

}  // namespace velantor

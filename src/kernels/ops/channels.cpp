#include "kernels/ops/channels.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velantor {
namespace {

/// The channels of one size, which share a pass over the image.
struct ChannelGroup {
  PlaneSize size;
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

/// Sets the arguments that follow the images, which are the same in both directions.
void encode(CommandEncoder& encoder, int first, const ChannelGroup& group, const ChannelsTransform& transform,
            bool apply_transform) {
  const auto& [red, green, blue, alpha] = group.buffers;
  encoder.set_from(first, red, green, blue, alpha, group.size, group.members, transform.slope, transform.offset,
                   transform.enabled, apply_transform ? transform.direction : VLTR_None, transform.type);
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

void ChannelsInput::process() {
  const CommandEncoder::Size size = get_texture_size(get_source());
  if (!holder_) holder_ = ChannelsHolder::Make(get_command_queue(), {size.width, size.height, scale_}, mask_);

  for (const ChannelGroup& group : group_by_size(*holder_)) {
    execute([&](CommandEncoder& encoder) {
      encoder.set(get_source(), 0);
      encode(encoder, 1, group, transform_, transform_.on_input);
      return group.size.work_items();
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
  for (const ChannelGroup& group : group_by_size(*holder_)) {
    execute([&](CommandEncoder& encoder) {
      encoder.set_from(0, get_destination(), get_destination());
      encode(encoder, 2, group, transform_, transform_.on_output);
      return get_texture_size(get_destination());
    });
  }
}

}  // namespace velantor

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/stream_space.h"
#include "gpu/kernel.h"
#include "kernels/ops/channels_holder.h"

namespace velantor {

/// The curve that a channel passes on its way into a buffer or out of it. The defaults change nothing.
struct ChannelsTransform {
  VLTR_TransformType type = VLTR_log_linear;
  math::float4 slope;
  math::float4 offset{1, 1, 1, 1};
  PerChannel<std::uint32_t> enabled{};
  VLTR_TransformDirection direction = VLTR_None;
  bool on_input = true;
  bool on_output = true;

  /// The curve that undoes this one.
  ChannelsTransform reversed() const;
};

/// Rows of an image, from `first` on.
struct RowBand {
  std::int32_t first = 0;
  std::int32_t count = -1;  ///< -1 for all that follow.
};

/// Splits an image into one buffer for each chosen channel.
class ChannelsInput : public Kernel {
 public:
  ChannelsInput(const void* command_queue, Texture source, const ChannelsTransform& transform,
                const PerChannel<math::float2>& scale, const PerChannel<bool>& mask,
                bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  using Kernel::process;
  void process() override;
  /// The buffers stay as long as the size does.
  void set_source(const Texture& source) override;
  void set_destination(const Texture&) override {}
  /// Splits only these rows, into buffers that hold only them. Takes channels of the image's size.
  void set_rows(RowBand rows);

  /// Empty before the first run.
  const std::shared_ptr<ChannelsHolder>& get_holder() const { return holder_; }
  const ChannelsTransform& get_transform() const { return transform_; }
  void set_transform(const ChannelsTransform& transform) { transform_ = transform; }

 private:
  ChannelsTransform transform_;
  PerChannel<math::float2> scale_;
  PerChannel<bool> mask_;
  RowBand rows_;
  std::shared_ptr<ChannelsHolder> holder_;
};

/// Writes buffers into their channels of an image, enlarging reduced ones. The other channels stay as they are.
class ChannelsOutput : public Kernel {
 public:
  ChannelsOutput(const void* command_queue, Texture destination, std::shared_ptr<ChannelsHolder> holder,
                 const ChannelsTransform& transform, bool wait_until_completed = default_wait_until_completed,
                 std::string library_path = {});

  using Kernel::process;
  void process() override;
  void set_source(const Texture&) override {}

  void set_holder(std::shared_ptr<ChannelsHolder> holder) { holder_ = std::move(holder); }
  /// Writes only these rows, from buffers of the image's size that hold the rows from `held` on.
  void set_rows(RowBand rows, std::int32_t held) {
    rows_ = rows;
    held_ = held;
  }
  const ChannelsTransform& get_transform() const { return transform_; }
  void set_transform(const ChannelsTransform& transform) { transform_ = transform; }

 private:
  std::shared_ptr<ChannelsHolder> holder_;
  ChannelsTransform transform_;
  RowBand rows_;
  std::int32_t held_ = 0;
};

}  // namespace velantor

#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gpu/pass_kernel.h"
#include "kernels/ops/channels.h"

namespace velantor {

/// Convolves each channel with weights of its own, along the rows and then along the columns. A channel without
/// weights keeps what the destination held.
///
/// The last of an odd number of weights is not applied, so a single weight gives 0. Saved looks depend on both.
class UnaryKernel : public PassKernel {
 public:
  /// Fills in the weights of a channel, or none, and returns the resolution to apply them at, where 1 is the image's.
  using WeightsFunction =
      std::function<float(int channel_index, std::vector<float>& weights, const std::optional<std::any>& user_data)>;

  struct Options {
    WeightsFunction row_weights;
    WeightsFunction column_weights;
    std::optional<std::any> user_data;  ///< The functions are called only when there is some.
    float weights_scale = 1;
    VLTR_EdgeMode edge_mode = VLTR_ADDRESS_CLAMP;
  };

  UnaryKernel(const void* command_queue, Texture source, Texture destination, const Options& options,
              const ChannelsTransform& transform = {}, bool wait_until_completed = default_wait_until_completed,
              std::string library_path = {});

  using Kernel::process;
  void process() override;

  const Options& get_options() const { return options_; }
  void set_options(const Options& options);
  void set_user_data(const std::optional<std::any>& user_data);
  /// The channels are convolved behind this curve, and come back through its reverse.
  void set_transform(const ChannelsTransform& transform) { transform_ = transform; }
  /// About the most memory that the buffers of one band of rows take. Two bands are held at a time.
  void set_band_budget(std::size_t bytes) { band_budget_ = bytes; }

 private:
  /// The weights of one channel in one direction.
  struct Line {
    std::vector<float> weights;
    float scale = 1;
  };

  void rebuild(const WeightsFunction& make_weights, PerChannel<Line>& lines) const;
  void convolve(const char* entry_point, const Memory& input, const Memory& output, PlaneSize size, const Line& line);

  Options options_;
  ChannelsTransform transform_;
  PerChannel<Line> rows_;
  PerChannel<Line> columns_;
  std::size_t band_budget_ = std::size_t{48} << 20;
};

}  // namespace velantor

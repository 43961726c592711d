#include "kernels/ops/unary_kernel.h"

#include <utility>

namespace velantor {

UnaryKernel::UnaryKernel(const void* command_queue, Texture source, Texture destination, const Options& options,
                         const ChannelsTransform& transform, bool wait_until_completed, std::string library_path)
    : PassKernel(command_queue, std::move(source), std::move(destination), wait_until_completed,
                 std::move(library_path)),
      transform_(transform) {
  set_options(options);
}

void UnaryKernel::set_options(const Options& options) {
  options_ = options;
  set_user_data(options.user_data);
}

void UnaryKernel::set_user_data(const std::optional<std::any>& user_data) {
  options_.user_data = user_data;
  rebuild(options_.row_weights, rows_);
  rebuild(options_.column_weights, columns_);
}

void UnaryKernel::rebuild(const WeightsFunction& make_weights, PerChannel<Line>& lines) const {
  if (!make_weights || !options_.user_data) return;
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    std::vector<float> weights;
    const float scale = make_weights(static_cast<int>(channel), weights, options_.user_data);
    for (float& weight : weights) weight *= options_.weights_scale;
    lines[channel] = weights.empty() ? Line{} : Line{std::move(weights), scale};
  }
}

void UnaryKernel::process() {
  if (!get_source()) return;

  PerChannel<math::float2> scale;
  PerChannel<bool> mask{};
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    scale[channel] = {rows_[channel].scale, columns_[channel].scale};
    mask[channel] = !rows_[channel].weights.empty();
  }
  auto splitter = make_step<ChannelsInput>(get_source(), transform_, scale, mask);
  splitter.process();

  const auto& channels = splitter.get_holder();
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    const Memory& values = channels->at(channel);
    // Only the pass along the columns brings a result back into the channel's buffer.
    if (!values || columns_[channel].weights.empty()) continue;
    const Memory between = MemoryHolder::Make(get_command_queue(), values->get_length());
    convolve("kernel_convolve_horizontal", values, between, channels->get_size(channel), rows_[channel]);
    convolve("kernel_convolve_vertical", between, values, channels->get_size(channel), columns_[channel]);
  }

  make_step<ChannelsOutput>(get_destination(), channels, transform_.reversed()).process();
}

void UnaryKernel::convolve(const char* entry_point, const Memory& input, const Memory& output, PlaneSize size,
                           const Line& line) {
  make_step<Function>(entry_point)
      .launch(size.work_items(VLTR_BLUR_BATCH), input, output, size,
              MemoryHolder::Make(get_command_queue(), line.weights), static_cast<std::int32_t>(line.weights.size()),
              options_.edge_mode);
}

}  // namespace velantor

/*
 * Splits a picture into channel buffers, convolves each one along its rows and then its columns,
 * and joins them again in the destination. The weights are computed when options or user data are
 * set, and process() only reads them. Pictures whose blurred channels are all at full resolution
 * may be worked on in bands of rows to limit memory. Reduced channels make the whole picture one
 * band.
 */
#include "kernels/ops/unary_kernel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kernels/ops/bands.h"

namespace velantor {

UnaryKernel::UnaryKernel(const void* command_queue, Texture source, Texture destination, const Options& options,
                         const ChannelsTransform& transform, bool wait_until_completed, std::string library_path)
    : PassKernel(command_queue, std::move(source), std::move(destination), wait_until_completed,
                 std::move(library_path)),
      transform_(transform) {
  set_options(options);
}

void UnaryKernel::set_options(const Options& options) {
  // Stored first, because set_user_data() rebuilds the lines from the weight functions and the
  // weights scale kept here.
  options_ = options;
  set_user_data(options.user_data);
}

void UnaryKernel::set_user_data(const std::optional<std::any>& user_data) {
  options_.user_data = user_data;
  rebuild(options_.row_weights, rows_);
  rebuild(options_.column_weights, columns_);
}

void UnaryKernel::rebuild(const WeightsFunction& make_weights, PerChannel<Line>& lines) const {
  // Without a function or user data, the lines computed earlier stay in force.
  if (!make_weights || !options_.user_data) return;
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    std::vector<float> weights;
    const float scale = make_weights(static_cast<int>(channel), weights, options_.user_data);
    for (float& weight : weights) weight *= options_.weights_scale;
    // A channel without weights also drops the returned scale and goes back to 1.
    lines[channel] = weights.empty() ? Line{} : Line{std::move(weights), scale};
  }
}

void UnaryKernel::process() {
  if (!get_source()) return;

  PerChannel<math::float2> scale;
  PerChannel<bool> mask{};
  std::int32_t reach = 0;
  bool full_scale = true;
  for (std::size_t channel = 0; channel < channel_count; ++channel) {
    scale[channel] = {rows_[channel].scale, columns_[channel].scale};
    mask[channel] = !rows_[channel].weights.empty();
    // Channels without row weights are skipped here, so their scale cannot prevent the use of
    // bands.
    if (!mask[channel]) continue;
    full_scale = full_scale && scale[channel] == math::float2{1, 1};
    // The rows needed on either side: 23 weights reach 11 rows up and down.
    reach = std::max(reach, static_cast<std::int32_t>(columns_[channel].weights.size() / 2));
  }

  // Channels at the image's size are worked on in bands of rows, each with the rows above and below it that the
  // columns' weights reach.
  const PlaneSize size = PlaneSize::of(get_source());
  // The extra one counts the `between` buffer. Three blurred channels at a width of 4000 take 4 *
  // 4 * 4000 = 64000 bytes a row.
  const std::size_t row_bytes = (std::ranges::count(mask, true) + 1) * sizeof(float) * size.width;
  // With those 64000 bytes, the default budget holds 786 rows, which at a reach of 11 leaves a
  // band of 764. The lower limit of `reach + 1` keeps the loop below moving under a small budget,
  // and keeps the extra rows of a band within the bands next to it.
  const std::int32_t band =
      full_scale ? std::max<std::int32_t>(band_budget_ / row_bytes - 2 * reach, reach + 1) : size.height;
  std::vector<RowBand> bands;
  for (std::int32_t first = 0; first < size.height; first += band) bands.push_back({first, band});
  // The rows a band must read, cut off at the picture's edges. For a band of 764 rows from row 764
  // and a reach of 11, they are the 786 rows from 753. A single band gives the default RowBand.
  const auto held = [&](RowBand rows) {
    if (bands.size() == 1) return RowBand{};
    const std::int32_t first = std::max(rows.first - reach, 0);
    return RowBand{first, std::min(rows.first + rows.count + reach, size.height) - first};
  };

  const auto split = [&](RowBand rows) {
    const RowBand input = held(rows);
    auto splitter = make_step<ChannelsInput>(get_source(), transform_, scale, mask);
    splitter.set_rows(input);
    splitter.process();
    const auto& channels = splitter.get_holder();
    for (std::size_t channel = 0; channel < channel_count; ++channel) {
      const Memory& values = channels->at(channel);
      // Only the pass along the columns brings a result back into the channel's buffer.
      if (!values || columns_[channel].weights.empty()) continue;
      const PlaneSize plane = channels->get_size(channel);
      // Neither pass can work in place, since each result needs neighbours that have not been
      // convolved yet.
      const Memory between = MemoryHolder::Make(get_command_queue(), values->get_length());
      convolve("kernel_convolve_horizontal", values, between, plane, rows_[channel]);
      // A banded buffer holds only some of the rows, so the kernel also gets the full height, the
      // first row held and the rows to make. It can then tell the picture's edge from the edge of
      // a band.
      const PlaneSize whole = bands.size() == 1 ? plane : PlaneSize{plane.width, size.height};
      const RowBand made = bands.size() == 1 ? RowBand{0, plane.height} : rows;
      make_step<Function>("kernel_convolve_vertical")
          .launch(PlaneSize{plane.width, made.count}.work_items(VLTR_BLUR_BATCH), between, values, whole,
                  MemoryHolder::Make(get_command_queue(), columns_[channel].weights),
                  static_cast<std::int32_t>(columns_[channel].weights.size()), options_.edge_mode,
                  std::max(input.first, 0), made.first, made.count);
    }
    return channels;
  };

  in_bands(bands, split, [&](RowBand rows, const std::shared_ptr<ChannelsHolder>& channels) {
    auto output = make_step<ChannelsOutput>(get_destination(), channels, transform_.reversed());
    // The second argument says which row of the picture the buffers start at, as they begin up to
    // `reach` rows above the band.
    if (bands.size() > 1) output.set_rows(rows, held(rows).first);
    output.process();
  });
}

// Rounding up in work_items() gives a last, partly filled batch its own work item.
void UnaryKernel::convolve(const char* entry_point, const Memory& input, const Memory& output, PlaneSize size,
                           const Line& line) {
  make_step<Function>(entry_point)
      .launch(size.work_items(VLTR_BLUR_BATCH), input, output, size,
              MemoryHolder::Make(get_command_queue(), line.weights), static_cast<std::int32_t>(line.weights.size()),
              options_.edge_mode);
}

}  // namespace velantor

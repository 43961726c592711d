/*
 * Blurs an image in two passes, along one axis and then the other, on buffers that are smaller
 * than the destination when the radius is large. Setting the radius builds the kernel and folds it
 * into pairs of weights and offsets, which process() uploads and applies before it writes the
 * result to the destination.
 */
#include "kernels/ops/fast_blur.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "gpu/pass_kernel.h"
#include "kernels/ops/blur_weights.h"

namespace velantor {
namespace {

/// A wider blur halves the image until it fits.
constexpr float max_radius = 17;
/// A smooth bell of no more weights than this is too coarse, and a Gaussian stands in for it.
constexpr std::size_t max_coarse_size = 8;

// The size is 3, 7, 11 and so on, which leaves an odd number of weights on each side of the
// middle, as pair_up needs. A radius of 0 would wrap around, so make_kernel handles it before.
std::size_t kernel_size(float radius) { return static_cast<std::size_t>(std::ceil(radius)) * 4 - 1; }

std::vector<float> make_kernel(FastBlur::Mode mode, float radius) {
  if (radius == 0) return {0, 1, 0};
  std::vector<float> kernel;
  if (mode == FastBlur::Mode::gaussian) {
    make_gaussian_weights(kernel, kernel_size(radius), 2 * radius / 3);
  } else if (kernel_size(radius) > max_coarse_size) {
    make_smooth_weights(static_cast<float>(kernel_size(radius)), kernel);
  } else {
    // Radii up to 2 end here, as they give at most 7 weights. The call recurses only once, because
    // the Gaussian branch does not come back.
    kernel = make_kernel(FastBlur::Mode::gaussian, 3 * radius);
  }
  return kernel;
}

}  // namespace

FastBlur::FastBlur(const void* command_queue, Texture source, Texture destination, float radius, Mode mode,
                   bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_convolve2_line", std::move(source), std::move(destination), wait_until_completed,
             std::move(library_path)) {
  // The mode must be set first, since set_radius builds the kernel from it.
  options_.mode = mode;
  set_radius(radius);
}

FastBlur::FastBlur(const void* command_queue, Texture source, Texture destination, float radius,
                   bool wait_until_completed, std::string library_path)
    : FastBlur(command_queue, std::move(source), std::move(destination), radius, Mode::gaussian, wait_until_completed,
               std::move(library_path)) {}

void FastBlur::set_radius(float radius) {
  radius_ = usable_radius(radius);
  float reach = radius_ / std::numbers::sqrt2_v<float>;
  // Halving ends at 17 or below, so a Gaussian never has more than 67 weights. A radius of 40
  // starts at 28.3 and ends at 14.1.
  while (reach > max_radius) {
    reach *= 0.5f;
    options_.downscale *= 2;
  }
  pair_up(make_kernel(options_.mode, reach));
}

// Merges two neighboring weights into one sample that lies between them, nearer to the heavier.
// Only one side is stored, as the kernel is symmetric, so the weights sum to 0.5. For 0.2, 0.6,
// 0.2 the inner weight is 0.3 and the outer 0.2, which gives one sample of weight 0.5 at offset
// 0.4.
void FastBlur::pair_up(const std::vector<float>& kernel) {
  options_.weights.clear();
  options_.offsets.clear();
  const std::size_t middle = kernel.size() / 2;
  for (std::size_t distance = 0; distance < middle; distance += 2) {
    // The two sides share the middle weight.
    const float inner = kernel[middle - distance] * (distance == 0 ? 0.5f : 1);
    const float outer = kernel[middle - distance - 1];
    options_.weights.push_back(inner + outer);
    options_.offsets.push_back(static_cast<float>(distance) + outer / (inner + outer));
  }
}

void FastBlur::process() {
  const Texture& destination = get_destination();
  if (radius_ == 0 || !get_source() || !destination) {
    make_step<PassKernel>(get_source(), destination).process();
    return;
  }

  const void* queue = get_command_queue();
  const PlaneSize size = PlaneSize::of(destination).scaled({1 / options_.downscale, 1 / options_.downscale});
  const TexelBuffer picture(queue, get_source(), size);
  const TexelBuffer between(queue, size);
  const Memory weights = MemoryHolder::Make(queue, options_.weights);
  const Memory offsets = MemoryHolder::Make(queue, options_.offsets);
  const auto samples = static_cast<std::int32_t>(options_.weights.size());

  // The second pass writes back into the buffer that the first one read, so two buffers are
  // enough. The destination is written only by the last step, which also enlarges a reduced
  // result.
  launch(size.work_items(1, VLTR_BLUR_BATCH), picture.texels, between.texels, size, weights, offsets, samples, false);
  launch(size.work_items(VLTR_BLUR_BATCH, 1), between.texels, picture.texels, size, weights, offsets, samples, true);
  make_step<Function>("kernel_texels_to_image").launch(destination, picture.texels, size, destination);
}

}  // namespace velantor

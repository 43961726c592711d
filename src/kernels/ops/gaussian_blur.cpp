/*
 * Turns a blur radius for each channel into Gaussian weights and a working resolution, which
 * UnaryKernel then applies. One function serves both rows and columns. The options travel in a
 * std::any, so what is stored must be exactly GaussianBlurOptions, or the cast back throws.
 * Storing a new radius makes the base class compute the weights again.
 */
#include "kernels/ops/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernels/ops/blur_weights.h"

namespace velantor {
namespace {

/// A wider blur halves the resolution of its channel until it fits.
constexpr float max_direct_radius = 17;

float gaussian_weights(int channel, std::vector<float>& weights, const std::optional<std::any>& user_data) {
  // Cleared first, because the early returns rely on empty weights to mean that the channel is not
  // blurred.
  weights.clear();
  if (!user_data) return 1;
  const auto& options = std::any_cast<const GaussianBlurOptions&>(*user_data);
  float radius = usable_radius(options.radius.at(static_cast<std::size_t>(channel)));
  if (radius == 0) return 1;

  float scale = 1;
  // A radius of 40 goes to 20 and then to 10, with a scale of 0.25, while 17 itself stays as it
  // is.
  while (radius > max_direct_radius) {
    radius *= 0.5f;
    scale *= 0.5f;
  }

  const float sigma = radius * 0.5f;
  // The lower bound keeps the logarithm finite, and the upper one keeps the value under the square
  // root from going negative.
  const float accuracy = std::fmin(std::fmax(options.accuracy, std::numeric_limits<float>::min()), 1.0f);
  // With a radius of 10 and an accuracy of 0.001, sigma is 5: the accuracy asks for ceil(3.72 * 5)
  // + 1 = 20 weights, sigma for 6 * 4 - 1 = 23, and the larger count wins.
  const auto for_accuracy = static_cast<std::size_t>(std::ceil(std::sqrt(-2 * std::log(accuracy)) * sigma)) + 1;
  const auto for_sigma = static_cast<std::size_t>(std::ceil(sigma + 1)) * 4 - 1;
  make_gaussian_weights(weights, std::max(for_accuracy, for_sigma) | 1, sigma);
  return scale;
}

}  // namespace

GaussianBlur::GaussianBlur(const void* command_queue, Texture source, Texture destination,
                           const PerChannel<float>& radius, const ChannelsTransform& transform, VLTR_EdgeMode edge_mode,
                           float accuracy, bool wait_until_completed, std::string library_path)
    : UnaryKernel(command_queue, std::move(source), std::move(destination),
                  {.row_weights = gaussian_weights,
                   .column_weights = gaussian_weights,
                   .user_data = GaussianBlurOptions{radius, accuracy},
                   .edge_mode = edge_mode},
                  transform, wait_until_completed, std::move(library_path)) {}

GaussianBlur::GaussianBlur(const void* command_queue, Texture source, Texture destination, float radius,
                           const ChannelsTransform& transform, VLTR_EdgeMode edge_mode, float accuracy,
                           bool wait_until_completed, std::string library_path)
    : GaussianBlur(command_queue, std::move(source), std::move(destination), {radius, radius, radius, 0}, transform,
                   edge_mode, accuracy, wait_until_completed, std::move(library_path)) {}

// Keeps the stored accuracy, and falls back on the default one when no options are stored.
void GaussianBlur::set_radius(const PerChannel<float>& radius) {
  const auto& user_data = get_options().user_data;
  auto options = user_data ? std::any_cast<GaussianBlurOptions>(*user_data) : GaussianBlurOptions{};
  options.radius = radius;
  set_user_data(options);
}

}  // namespace velantor

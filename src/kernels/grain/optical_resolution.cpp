/*
 * Sets up a separable blur whose weights come from the smooth bell, with a radius for each
 * channel.
 */
#include "kernels/grain/optical_resolution.h"

#include "kernels/ops/blur_weights.h"

namespace velantor {
namespace {

// The base class hands the options back as std::any, so they must be present and hold exactly
// DeresolutionOptions, or the cast throws.
float smooth_weights(int channel, std::vector<float>& weights, const std::optional<std::any>& user_data) {
  make_smooth_weights(std::any_cast<const DeresolutionOptions&>(*user_data).radius.at(channel), weights);
  return 1;
}

}  // namespace

// Rows and columns share one callback, so a channel is softened equally both ways.
OpticalResolution::OpticalResolution(const void* command_queue, Texture source, Texture destination,
                                     const PerChannel<float>& radius, const ChannelsTransform& transform,
                                     VLTR_EdgeMode edge_mode, bool wait_until_completed, std::string library_path)
    : UnaryKernel(command_queue, std::move(source), std::move(destination),
                  {.row_weights = smooth_weights,
                   .column_weights = smooth_weights,
                   .user_data = DeresolutionOptions{radius},
                   .edge_mode = edge_mode},
                  transform, wait_until_completed, std::move(library_path)) {}

}  // namespace velantor

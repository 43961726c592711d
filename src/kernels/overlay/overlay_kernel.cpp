/*
 * Fits an overlay image into the destination in its own proportions, and passes the size, flips
 * and opacity on to the entry point. The size is worked out anew at each `setup`, so overlay and
 * destination may change between runs.
 */
#include "kernels/overlay/overlay_kernel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "kernels/ops/plane_size.h"

namespace velantor {

OverlayKernel::OverlayKernel(const void* command_queue, const Texture& source, const Texture& destination,
                             Texture overlay, Options options, VLTR_InterpolationMode interpolation,
                             bool wait_until_completed, const std::string& library_path)
    : Kernel(command_queue, "kernel_overlay_image", source, destination, wait_until_completed, library_path),
      overlay_(std::move(overlay)),
      interpolation_(interpolation),
      options_(options) {}

void OverlayKernel::set_overlay(Texture overlay) { overlay_ = std::move(overlay); }

void OverlayKernel::setup(CommandEncoder& encoder) {
  if (!overlay_) throw std::runtime_error("No overlay image for kernel: " + get_name());

  // In whole numbers, so that the side that limits the scale fits exactly.
  const auto frame = get_texture_size(get_destination());
  const auto image = get_texture_size(overlay_);
  // Very thin images keep at least one pixel. The limit must not be 0, as `std::clamp` needs
  // ordered bounds.
  const auto fitted = [](std::size_t side, std::size_t limit) {
    return static_cast<std::int32_t>(std::clamp<std::size_t>(side, 1, limit));
  };
  // An image of 1600 by 900 in a frame of 1200 by 900 gives a width of 1600, cut to 1200, and a
  // height of 675.
  const PlaneSize size{fitted(image.width * frame.height / image.height, frame.width),
                       fitted(image.height * frame.width / image.width, frame.height)};
  encoder.set_from(2, overlay_, options_.opacity, options_.is_h_flipped, options_.is_v_flipped, size, interpolation_,
                   options_.used_width);
}

}  // namespace velantor

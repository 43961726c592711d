#include "kernels/overlay/overlay_kernel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "kernels/ops/resample_kernel.h"

namespace velantor {

OverlayKernel::OverlayKernel(const void* command_queue, const Texture& source, const Texture& destination,
                             Texture overlay, Options options, VLTR_InterpolationMode interpolation,
                             bool wait_until_completed, const std::string& library_path)
    : Kernel(command_queue, "kernel_overlay_image", source, destination, wait_until_completed, library_path),
      overlay_(std::move(overlay)),
      interpolation_(interpolation),
      options_(options) {}

void OverlayKernel::set_overlay(Texture overlay) {
  overlay_ = std::move(overlay);
  placed_.reset();
}

void OverlayKernel::setup(CommandEncoder& encoder) {
  if (!overlay_) throw std::runtime_error("No overlay image for kernel: " + get_name());
  place();

  const auto margin = [](std::size_t outer, std::size_t inner) { return static_cast<float>(outer - inner) / 2; };
  const math::float2 offset{margin(get_destination()->get_width(), placed_->get_width()),
                            margin(get_destination()->get_height(), placed_->get_height())};
  encoder.set_from(2, placed_, options_.opacity, options_.is_h_flipped, options_.is_v_flipped, offset);
}

void OverlayKernel::place() {
  // In whole numbers, so that the side that limits the scale fits exactly.
  const auto frame = get_texture_size(get_destination());
  const auto image = get_texture_size(overlay_);
  TextureDesc desc = overlay_->get_desc();
  desc.width = std::clamp<std::size_t>(image.width * frame.height / image.height, 1, frame.width);
  desc.height = std::clamp<std::size_t>(image.height * frame.width / image.width, 1, frame.height);
  if (placed_ && placed_->get_desc() == desc) return;

  placed_ = desc.make(get_command_queue());
  make_step<ResampleKernel>(overlay_, placed_, interpolation_).process();
}

}  // namespace velantor

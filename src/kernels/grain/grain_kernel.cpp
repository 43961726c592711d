/*
 * Runs both kinds of film grain in two steps: process() first writes a softened copy of the source
 * into the destination, then has the derived class lay noise over that copy in place. The derived
 * class supplies the widening of the blur and the noise, while the slider curves, the strengths
 * and the canvas scale are worked out here.
 */
#include "kernels/grain/grain_kernel.h"

#include <random>

#include "kernels/grain/optical_resolution.h"
#include "kernels/ops/fast_blur.h"

namespace velantor {
namespace {

// Each thread seeds its own engine, so drawing needs no lock. The cast to float may round up to
// exactly 1.
float draw_timer() {
  thread_local std::mt19937 engine(std::random_device{}());
  return static_cast<float>(std::uniform_real_distribution<double>()(engine));
}

}  // namespace

// A position of 0.5 gives 0.34 + 0.03 + 0.2 = 0.57.
float grain_response(const states::Range& range) {
  const float x = range_position(range);
  return 0.68f * x + 0.12f * x * x + 0.2f;
}

GrainKernel::GrainKernel(const void* command_queue, const std::string& kernel_name, const State& state,
                         const Texture& source, const Texture& destination, bool wait_until_completed,
                         const std::string& library_path)
    : EffectKernel(command_queue, kernel_name, state, source, destination, wait_until_completed, library_path),
      canvas_(grain().canvas_size) {}

// The order matters, since add_grain reads what soften left in the destination. Without a source
// or a destination nothing is run.
void GrainKernel::process() {
  if (!get_source() || !get_destination()) return;
  soften();
  add_grain(timer_ ? *timer_ : draw_timer());
}

void GrainKernel::soften() {
  const float radius =
      std::max(0.0f, range_position(grain().scale) * ValueRange::remap(grain().resolution_factor) / canvas_factor()) *
      softening();
  // A canvas factor of 0 can make the radius infinite, which ends here too.
  if (!std::isfinite(radius) || radius <= 0) {
    pass_through();
  } else if (grain().resolution_type == states::Grain::negative) {
    // A blur of radius 0 writes zeros, so the soft copy has no alpha and the grain is laid on at full strength.
    // Saved presets depend on that strength.
    make_step<OpticalResolution>(get_source(), get_destination(), radius, ChannelsTransform{}, VLTR_ADDRESS_CLAMP)
        .process();
  } else {
    make_step<FastBlur>(get_source(), get_destination(), radius, FastBlur::Mode::gaussian).process();
  }
}

FilmGrainGenerator::Options GrainKernel::generator_options() const {
  return {.cluster_size = bounded(grain().cluster_size, 0.01f, 10000),
          .scale = bounded(grain().scale.value, 0.5f, 1.4f),
          .color = grain().is_colored ? range_position(grain().color) : 1,
          .rotation = grain().rotation};
}

// The amount multiplies all three tones. With sliders whose minimum is 0, the lowest settings
// still give 0.2 * 0.2 = 0.04 times the factor, not 0.
math::float3 GrainKernel::strength(float factor) const {
  const float amount = grain_response(grain().amount) * factor;
  return {grain_response(grain().shadows) * amount, grain_response(grain().midtones) * amount,
          grain_response(grain().highlights) * amount};
}

// The axis with more texels to a pixel decides. With a frame of 1 x 1, a canvas of 6000 x 4000 on
// a destination of 1500 x 1000 gives 4, and soften divides its radius by that.
float GrainKernel::canvas_factor() const {
  return std::fmax(frame_size().x * canvas_.width / get_destination()->get_width(),
                   frame_size().y * canvas_.height / get_destination()->get_height());
}

}  // namespace velantor

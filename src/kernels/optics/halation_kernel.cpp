/*
 * Makes a mask of where the glow may show and a glow blurred in red and green, both at the working
 * size, and adds the glow at full size. `make_layers` prepares the mask, then a softened reduced
 * picture, then the glow taken from it, and `spread` blurs mask and glow in place. The reduced
 * picture is softened again only after the glow has been taken, so the order of the steps matters.
 */
#include "kernels/optics/halation_kernel.h"

#include <algorithm>
#include <cmath>

#include "kernels/ops/blend_kernel.h"
#include "kernels/ops/gaussian_blur.h"
#include "kernels/ops/morph_kernel.h"
#include "kernels/ops/resample_kernel.h"
#include "kernels/ops/work_texture.h"

namespace velantor {
namespace {

/// Keeps the edges of a smoothstep apart, which is undefined when they meet or cross.
constexpr float min_edge_gap = 1e-4f;
constexpr float blur_accuracy = 1e-8f;

/// Blurs red and green as exponentials, so that light spreads further into the dark than the dark into the light.
ChannelsTransform exponential(float red_slope, float green_slope) {
  return {.slope = {red_slope, green_slope}, .enabled = {1, 1, 0, 0}, .direction = VLTR_Forward};
}

}  // namespace

bool HalationKernel::is_identity() const {
  const auto& halation = state().halation_options;
  return ValueRange::remap(halation.opacity) == 0 && !halation.mask_view.mode;
}

void HalationKernel::process() {
  const Layers layers = make_layers();
  add_glow(layers.resampled.texels, layers.glow.texels, layers.mask.texels, layers.glow.size, layers.options,
           state().halation_options.mask_view.mode);
}

HalationKernel::Layers HalationKernel::make_layers() const {
  const auto& halation = state().halation_options;
  const Texture& source = get_source();
  const Texture resampled = make_reduced_texture(*this, source, halation.basic_size);
  const Texture mask = make_half_work_texture(*this, resampled);
  const Texture glow = make_half_work_texture(*this, resampled);
  // Capped just below 1, so that `mask_high` can lie above `mask_low` without passing 1.
  const float low = std::min(ValueRange::remap(halation.exposure.low), 1 - min_edge_gap);
  const float high = ValueRange::remap(halation.exposure.high);

  const float mask_low = std::max(low, 0.0f);
  // Crossed settings are pulled apart here: low 0.6 with high 0.4 gives mask edges of 0.6 and
  // 0.6001.
  const float mask_high = std::max(std::min(high, 1.0f), mask_low + min_edge_gap);
  // A lower `high` makes the white of the mask grow further: before the bound, 1 gives 4, 0.5
  // gives 5 and 0 gives 7.
  const auto mask_growth = static_cast<int>(bounded(std::floor((1 - high) * 3) + 4, 0, MorphKernel::max_size));
  make_step<Function>("kernel_halation_mask").launch(mask, source, mask, mask_low, mask_high);
  make_step<DilateKernel>(mask, mask, mask_growth, 1).process();

  make_step<ResampleKernel>(source, resampled, VLTR_Bilinear).process();
  soften(resampled, resampled);
  make_step<Function>("kernel_halation_contrast").launch(glow, resampled, glow, low);
  spread(mask, glow);
  // Overwrites the reduced picture with a blend of the full source and the eroded first version,
  // which the glow no longer needs.
  soften(source, resampled);

  const void* queue = get_command_queue();
  // At the lowest power the amplification of the scattering is 1, and one unit above that it is
  // 0.5.
  return {.resampled = {queue, resampled},
          .glow = {queue, glow},
          .mask = {queue, mask},
          .options = {.impact = ValueRange::remap(halation.opacity),
                      .scattering = ValueRange::remap(halation.global_diffusion),
                      .scattering_amp = 1 / (ValueRange::remap(halation.power) - halation.power.mapped_min + 1),
                      .defringe = ValueRange::remap(halation.blue_compensation)}};
}

/// Blurs red and, less widely, green: the mask once and the glow twice.
void HalationKernel::spread(const Texture& mask, const Texture& glow) const {
  const auto& halation = state().halation_options;
  const float size_ratio = static_cast<float>(glow->get_height()) / frame_factor() / halation.basic_size;
  const float local =
      ValueRange::remap(halation.local_diffusion) * size_ratio * (1 + ValueRange::remap(halation.smoothness) / 3);
  const float red = local + 0.7734f * ValueRange::remap(halation.global_diffusion);
  const float green = red * ValueRange::remap(halation.hue);
  const float power = ValueRange::remap(halation.power) + 1;

  auto blur = make_step<GaussianBlur>(mask, mask, PerChannel<float>{red, green},
                                      exponential(6.35f * power, 4.35f * power), VLTR_ADDRESS_CLAMP, blur_accuracy);
  blur.process();
  blur.process(glow, glow);

  // The second pass over the glow has fixed slopes and a radius multiplied by `power`. Called
  // without arguments, `process` goes on with the textures of the call before.
  blur.set_transform(exponential(3.35f, 2.35f));
  blur.set_radius({red * power, green * power});
  blur.process();
}

/// Replaces `resampled` by a blend of `base` with its own eroded copy, which has lost the smallest highlights.
void HalationKernel::soften(const Texture& base, const Texture& resampled) const {
  const float smoothness = ValueRange::remap(state().halation_options.smoothness);
  // Without smoothing and with nothing to bring in there is no work. When `base` is another
  // texture, the blend still has to run.
  if (smoothness == 0 && base == resampled) return;

  Texture eroded = resampled;
  // Eroding in place would destroy `base` when it is the same texture as `resampled`.
  if (smoothness != 0) {
    eroded = make_work_texture(*this, resampled);
    make_step<ErodeKernel>(resampled, eroded, 1, 1).process();
  }
  make_step<BlendKernel>(base, resampled, eroded, Texture{}, smoothness, VLTR_Normal, VLTR_Bicubic).process();
}

}  // namespace velantor

/*
 * Extracts the lights of a reduced copy of the source, blurs them into a glow and adds that to the
 * picture at full size. `make_layers` does the reduced work as a chain of steps, the later of
 * which share the `glow` texture, and `process` hands the result to `add_glow`.
 * `HalationBloomMixer` calls `make_layers` directly and does without `process`.
 */
#include "kernels/optics/film_bloom_kernel.h"

#include "kernels/ops/edges_detector.h"
#include "kernels/ops/fast_blur.h"
#include "kernels/ops/resample_kernel.h"
#include "kernels/ops/work_texture.h"
#include "kernels/optics/film_bloom_emitter_kernel.h"

namespace velantor {
namespace {

// Blur radii at full diffusion, in pixels of the reduced copy.
constexpr float emitter_radius = 12;
constexpr float glow_radius = 36;

EdgesDetector::Options edge_options(const states::EdgesMask& mask) {
  return {.smoothing = ValueRange::remap(mask.details_radius),
          .post_blur = mask.edge_radius,
          .radius = mask.edge_width,
          .edge_strength = mask.edge_strength};
}

FilmBloomEmitterKernel::Options emitter_options(const states::Bloom& options) {
  const auto& emitter = options.bloom;
  const auto& [upper_value, min, max] = emitter.thresholds;
  // The inverse radius is a multiple of this size, so both shrink together. A remapped diffusion
  // of 0.5 gives a size of 6, and an edge radius of 2 then gives an inverse radius of 12.
  const float size = ValueRange::remap(emitter.diffusion_amount) * emitter_radius;
  return {.upper = ValueRange::remap({upper_value, min, max, 0.5f, 1}, /*invert=*/true),
          .size = size,
          .brightness = ValueRange::remap(emitter.brightness_amplify),
          .inverse_radius = emitter.inverse_mask.edge_radius * size,
          .falloff = ValueRange::remap(options.falloff)};
}

}  // namespace

bool FilmBloomKernel::is_identity() const {
  const auto& bloom = state().bloom_options;
  // A mask view has to be drawn even at zero impact.
  return ValueRange::remap(bloom.impact) == 0 && !bloom.mask_view.mode;
}

void FilmBloomKernel::process() {
  const Layers layers = make_layers();
  add_glow(layers.glow.texels, layers.glow.size, layers.options, state().bloom_options.mask_view.mode);
}

FilmBloomKernel::Layers FilmBloomKernel::make_layers() const {
  const auto& options = state().bloom_options;
  const Texture reduced = make_reduced_texture(*this, get_source(), options.basic_size * frame_factor());
  const Texture edges = make_half_work_texture(*this, reduced);
  const Texture glow = make_half_work_texture(*this, reduced);

  // Fills `reduced` first, because the edge detector and the emitter step both read it.
  make_step<ResampleKernel>(get_source(), reduced, VLTR_BoxAverage).process();
  make_step<EdgesDetector>(edge_options(options.edges_mask), reduced, edges).process();
  make_step<FilmBloomEmitterKernel>(emitter_options(options), reduced, glow).process();
  // Combines the emitters with the edges in place, so both must be finished by now. The blur comes
  // last and spreads the combined result.
  make_step<Function>("kernel_glowMaskBlender").launch(glow, glow, glow, edges);
  make_step<FastBlur>(glow, glow, ValueRange::remap(options.bloom.diffusion_amount) * glow_radius).process();

  return {.glow = {get_command_queue(), glow},
          .options = {.lights_mask_level = ValueRange::remap(options.lights_mask_level),
                      .impact = ValueRange::remap(options.impact),
                      .saturation = ValueRange::remap(options.saturation)}};
}

}  // namespace velantor

/*
 * Computes the layers of halation and bloom from one source and blends both into the destination
 * with a single launch. An effect that is not shown skips its work and is represented by
 * placeholder buffers and a false flag.
 */
#include "kernels/optics/halation_bloom_mixer.h"

#include "kernels/optics/film_bloom_kernel.h"
#include "kernels/optics/halation_kernel.h"

namespace velantor {

bool HalationBloomMixer::is_identity() const {
  return !state().halation_options.enabled && !state().bloom_options.enabled;
}

template <class Effect>
typename Effect::Layers HalationBloomMixer::make_layers() const {
  // No destination is needed, as only the layers are taken. Without the frame geometry set here,
  // `frame_factor` would fall back to 1.
  auto effect = make_step<Effect>(state(), get_source(), Texture{});
  effect.set_frame_geometry(get_frame_geometry());
  return effect.make_layers();
}

void HalationBloomMixer::process() {
  if (is_identity()) {
    pass_through();
    return;
  }

  // A mask view shows glow without the picture, and only the glow of those effects whose mask view is on.
  const auto shows_mask = [](const auto& options) { return options.enabled && options.mask_view.mode; };
  const bool mask_view = shows_mask(state().halation_options) || shows_mask(state().bloom_options);
  // With both effects enabled but only halation's mask view on, bloom is left out.
  const auto is_shown = [&](const auto& options) { return mask_view ? shows_mask(options) : options.enabled; };
  const bool halation_shown = is_shown(state().halation_options);
  const bool bloom_shown = is_shown(state().bloom_options);

  const TexelBuffer unread(get_command_queue());
  const auto halation = halation_shown ? make_layers<HalationKernel>() : HalationKernel::Layers{unread, unread, unread};
  const auto bloom = bloom_shown ? make_layers<FilmBloomKernel>() : FilmBloomKernel::Layers{unread};
  add_glow(halation.resampled.texels, halation.glow.texels, halation.mask.texels, halation.glow.size, halation.options,
           bloom.glow.texels, bloom.glow.size, bloom.options, halation_shown, bloom_shown, mask_view);
}

}  // namespace velantor

#include "kernels/film/film_damage_kernel.h"

#include "kernels/film/patch_kernel.h"
#include "overscan/patch_repo.h"

namespace velantor {

void FilmDamageKernel::process() {
  pass_through();
  const states::FilmDamage& damage = state().film_damage;
  if (!damage.enabled) return;

  // A preset file may list any number of types, and each costs its marks.
  constexpr std::size_t most_passes = 8;
  std::size_t passes = 0;
  // The film runs the way that the gate shows it; without the gate it runs down the picture.
  const states::Overscan& overscan = state().overscan;
  const PatchKernel::Options options{damage.amount_jitter, damage.freeze, overscan_mask_,
                                     overscan.enabled && overscan.film_orientation == states::Overscan::horizontal};
  for (states::PatchState type : damage.damageTypes()) {
    const auto bundle = patch_repo::instance().get(fnv1a(type.id));
    if (!type.enabled || !bundle) continue;
    if (++passes > most_passes) break;

    type.amount.value *= ValueRange::remap(damage.total_amount);
    type.opacity.value *= ValueRange::remap(damage.opacity);
    type.chromaticity.value *= ValueRange::remap(damage.chromaticity);
    auto pass = make_step<PatchKernel>(type, bundle, options, get_destination(), get_destination());
    pass.set_frame_geometry(get_frame_geometry());
    pass.process();
  }
}

}  // namespace velantor

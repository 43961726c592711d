/*
 * Builds the states for thumbnails: one starts from the defaults and shows a film by itself, the
 * other starts from a preset's record and softens its effects.
 */
#include "app/render/thumbnail_states.h"

#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"

namespace {

constexpr float grain_factor = 0.07f;
constexpr float glow_factor = 0.1f;

// Sets both flags of each stage, so the two cannot disagree.
void switchStages(bool on, auto&... stages) { ((stages.include = stages.enabled = on), ...); }

void scale(float factor, auto&... ranges) { ((ranges.value *= factor), ...); }

}  // namespace

velantor::State filmThumbnailState(const std::string& caption) {
  velantor::State state = makeDefaultState();
  switchStages(false, state.input, state.expand, state.print_options, state.grain_options, state.halation_options,
               state.bloom_options, state.vignette_options, state.film_breath, state.gate_weave);
  // The film is not in the list above and is switched on explicitly, whatever the default says.
  switchStages(true, state.film);
  const auto films = getManager<FilmProfileManager>();
  state.film.profile.set_profile(films->getProfileById(films->getIdByCaption(caption)));
  return state;
}

velantor::State presetThumbnailState(const PresetEntry& preset) {
  // A copy, because resolving and scaling change the record and the preset must keep its own
  // values.
  StateRecord record = preset.record;
  const auto films = getManager<FilmProfileManager>();
  films->resolveFilmProfile(record);
  films->resolvePrintProfile(record);

  velantor::State& state = record.state;
  auto& halation = state.halation_options;
  auto& bloom = state.bloom_options;
  state.enabled = true;
  // An amount of 50 becomes 3.5 with the grain factor and 5 with the glow factor.
  scale(grain_factor, state.grain_options.scale, state.grain_options.amount);
  scale(glow_factor, halation.local_diffusion, halation.power, halation.global_diffusion, halation.opacity);
  scale(glow_factor, bloom.bloom.diffusion_amount, bloom.bloom.brightness_amplify, bloom.impact);
  return state;
}

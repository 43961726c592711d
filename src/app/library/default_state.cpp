/*
 * Builds the starting state of an edit and, when films exist, names a film and a print for it. The
 * print is bound to its files here, but the film is only named: a caller that renders must also
 * call resolveFilmProfile().
 */
#include "app/library/default_state.h"

#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"

velantor::State makeDefaultState() {
  velantor::State state;
  state.input.enabled = true;
  state.input.space = velantor::StreamSpace::by_pass();
  state.expand.enabled = false;
  state.grain_options.enabled = false;

  const auto* user = getManager<FilmProfileManager>()->user();
  state.film.profile.set_cache_dir_path(user->get_film_luts_cache_dir());
  state.film.profile.set_storage_dir_path(user->get_storage_dir());
  return state;
}

StateRecord makeDefaultStateRecord() {
  StateRecord record;
  record.state = makeDefaultState();

  const auto filmProfiles = getManager<FilmProfileManager>();
  if (filmProfiles->hasProfiles()) {
    // The caption must be set before resolvePrintProfile(), which finds the print by it.
    record.captions.print_caption = filmProfiles->defaultPrintProfileCaption();
    record.captions.film_caption = filmProfiles->firstProfileCaption();
    record.captions.film_group = FilmProfileManager::all_films_group;
    filmProfiles->resolvePrintProfile(record);
  }
  return record;
}

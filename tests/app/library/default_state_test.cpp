/*
 * Checks the default state record against the film library that the managers have loaded: with
 * films it names the first of them and a paper print, and without films its captions and print id
 * stay empty. The managers have to be started first, because the expected captions and folders
 * come from them.
 */
#include "app/library/default_state.h"

#include "app/library/film_profile_manager.h"
#include "support/app_test.h"

namespace {

using DefaultState = AppTest;

TEST_F(DefaultState, HasOnlyTheInputTheFirstFilmAndTheDefaultPrintOn) {
  startManagers();
  const auto films = getManager<FilmProfileManager>();
  const StateRecord record = makeDefaultStateRecord();
  const velantor::State& state = record.state;

  EXPECT_TRUE(state.input.enabled && state.film.enabled && state.print_options.enabled);
  EXPECT_FALSE(state.expand.enabled || state.grain_options.enabled || state.bloom_options.enabled ||
               state.halation_options.enabled || state.film_damage.enabled);
  // These two carry an include flag instead of an enabled one, so they need a check of their own.
  EXPECT_FALSE(state.film_breath.include || state.gate_weave.include);
  EXPECT_EQ(state.input.space.id, "by_pass");
  EXPECT_EQ(state.input.reference_space.id, "rec_709_g22");
  EXPECT_EQ(state.film.profile.cache_dir_path, films->user()->get_storage_dir() + "/LUTs/film/cache");

  EXPECT_EQ(record.captions.film_caption, films->filmList().at(0).caption);
  EXPECT_EQ(record.captions.film_group, "All Films");
  EXPECT_THAT(record.captions.print_caption, testing::HasSubstr("Endura Glossy"));
  EXPECT_EQ(state.print_options.print_media.profile.id, "glossy_paper");
}

TEST_F(DefaultState, NamesNoProfileWhenTheLibraryIsEmpty) {
  startManagers(Films::none);
  const StateRecord record = makeDefaultStateRecord();
  // The joined text is empty only if all three captions are.
  EXPECT_EQ(record.captions.film_caption + record.captions.film_group + record.captions.print_caption, "");
  EXPECT_EQ(record.state.print_options.print_media.profile.id, "");
}

}  // namespace

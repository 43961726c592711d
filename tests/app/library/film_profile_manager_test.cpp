/*
 * Runs the film library against real files. A test writes profile files into the user's storage
 * folder, records them in the film and print stores and has the manager load both; lists, ids and
 * bindings are then read back from the manager or from a state record. The files have to exist
 * before the load, because a film whose file cannot be used is left out of the lists.
 */
#include "app/library/film_profile_manager.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/settings_manager.h"
#include "base/hash.h"
#include "profiles/profile_file.h"
#include "profiles/profile_storage.h"
#include "support/app_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using velantor::platform::ProfileRecord;
using velantor::platform::ProfileStorage;

/// Starts with an empty library.
class FilmProfileManagerTest : public AppTest {
 protected:
  // With the settings in existence and this off, nothing is logged, and the tests that look for a
  // message would fail.
  FilmProfileManagerTest() { getManager<SettingsManager>()->enableLog = true; }

  // Writes a profile file named after its id and returns the matching record without storing it.
  // The path is relative to the storage folder, so id "z" gives "/z", and positions count up from
  // 1 in the order of the calls.
  ProfileRecord write(const std::string& id, const std::string& caption, const std::string& group = "",
                      std::size_t luts = 3) {
    std::filesystem::create_directories(storage);
    const velantor::ProfileFile file{id, caption, group, std::vector<velantor::SquareLut>(luts)};
    EXPECT_FALSE(write_profile_file(storage + "/" + id, file, velantor::lut_key()));
    return {.id = id, .caption = caption, .local_path = "/" + id, .group = group, .position = ++position};
  }

  // Saves both stores before loading, since the manager reads them from there. Callers build the
  // arguments with write(), so the files are in place by then.
  void install(const std::vector<ProfileRecord>& films, const std::vector<ProfileRecord>& prints = {}) {
    ASSERT_FALSE(ProfileStorage(manager->user()->get_film_store_path()).save(films));
    ASSERT_FALSE(ProfileStorage(manager->user()->get_print_store_path()).save(prints));
    manager->load();
  }

  const std::shared_ptr<FilmProfileManager> manager = getManager<FilmProfileManager>();
  // Has to be declared after the manager, since members are initialized in that order and this one
  // asks it for the folder.
  const std::string storage = manager->user()->get_storage_dir();
  int position = 0;
  StateRecord record;
};

TEST_F(FilmProfileManagerTest, WorksWithoutALibrary) {
  manager->load();
  EXPECT_THAT(loggedText(), HasSubstr("Film profiles not found"));
  EXPECT_THAT(storage, testing::EndsWith("/velantor/com.velantor.film_wexo.v1"));
  EXPECT_FALSE(manager->hasProfiles());
  EXPECT_EQ(manager->firstProfileCaption(), "");
  EXPECT_EQ(manager->getProfileById("any"), ProfileRecord());
  EXPECT_EQ(manager->defaultPrintProfileCaption(), "Kodak Endura Glossy Paper");
}

TEST_F(FilmProfileManagerTest, ListsGroupsAndAnnouncesTheFilms) {
  std::size_t announced = 0;
  const auto subscription =
      manager->getObservable().subscribe([&](const FilmProfilesState& state) { announced = state.films.size(); });
  install({write("z", "Zed", "Cross"), write("y", "Why", "Favorites"), write("x", "Ex", "Cross")});
  EXPECT_EQ(announced, 3u);
  EXPECT_EQ(edit().captions.film_caption, "Zed");

  EXPECT_THAT(manager->getGroupProfiles("All Films"), ElementsAre(Pair("z", "Zed"), Pair("y", "Why"), Pair("x", "Ex")));
  EXPECT_THAT(manager->getGroupProfiles("Cross"), ElementsAre(Pair("z", "Zed"), Pair("x", "Ex")));
  // The film was stored with the group "Favorites", but that name stands for the user's choice in
  // the settings, so the film counts as unsorted until it is chosen.
  EXPECT_THAT(manager->getGroupProfiles("Unsorted"), ElementsAre(Pair("y", "Why")));
  EXPECT_THAT(manager->getGroupProfiles("No such group"), IsEmpty());
  getManager<SettingsManager>()->setFavoriteProfile("Ex", true);
  EXPECT_THAT(manager->getGroupProfiles("Favorites"), ElementsAre(Pair("x", "Ex")));

  EXPECT_EQ(manager->getProfileById(manager->getIdByCaption("Why")).local_path, "/y");
  // An unknown caption yields the id of the first film, "z", and not an empty one.
  EXPECT_EQ(manager->getProfileById(manager->getIdByCaption("Gone")).id, "z");
  EXPECT_THAT(loggedText(), HasSubstr("Substituting with default film profile..."));
}

TEST_F(FilmProfileManagerTest, SkipsFilmsThatWouldRenderWithoutTheirLook) {
  // Three ways for a film to be unusable: its file is absent, cut to 100 bytes, or holds 2 tables
  // where the good one holds 3. The first two are spoilt after the install, hence the second load.
  install({write("gone", "Gone"), write("cut", "Cut"), write("short", "Short", "", 2), write("good", "Good")});
  std::filesystem::remove(storage + "/gone");
  std::filesystem::resize_file(storage + "/cut", 100);
  manager->load();

  EXPECT_THAT(manager->getGroupProfiles("All Films"), ElementsAre(Pair("good", "Good")));
  for (const std::string id : {"gone", "cut", "short"}) {
    EXPECT_THAT(loggedText(), testing::ContainsRegex("Film profile can't be initialized: +" + id));
  }
  record.captions.film_caption = "Cut";
  manager->resolveFilmProfile(record);
  EXPECT_EQ(record.state.film.profile.id, "");
  EXPECT_THAT(loggedText(), testing::ContainsRegex("Film profile not initialized: +Cut"));
}

TEST_F(FilmProfileManagerTest, BindsTheFilmByCaptionAndRepairsTheCaptions) {
  install({write("a", "First"), write("b", "Second")});
  const auto& reference = record.state.film.profile;
  // "Second" binds file "b". "Unknown" then leaves that binding alone; falling back on the first
  // film would give "a".
  for (const char* caption : {"Second", "Unknown"}) {
    record.captions.film_caption = caption;
    manager->resolveFilmProfile(record);
    EXPECT_EQ(reference.get_path(), storage + "/b");
    EXPECT_EQ(reference.cache_dir_path, storage + "/LUTs/film/cache");
    EXPECT_EQ(reference.id_hash, velantor::fnv1a("b"));
  }

  // An empty caption is filled from the bound film, and a group that does not exist becomes "All
  // Films". A caption that is present is kept even if no film has it, and so is the group
  // "Instant", although neither installed film belongs to it.
  record.captions = {.film_caption = "", .film_group = "No such group"};
  manager->updateStateCaptions(record);
  EXPECT_EQ(record.captions.film_caption, "Second");
  EXPECT_EQ(record.captions.film_group, "All Films");
  record.captions = {.film_caption = "Unknown", .film_group = "Instant"};
  manager->updateStateCaptions(record);
  EXPECT_EQ(record.captions.film_caption, "Unknown");
  EXPECT_EQ(record.captions.film_group, "Instant");
}

TEST_F(FilmProfileManagerTest, EachPrintSetsItsFileAndItsFlags) {
  install({write("film", "Film")}, {write("paper", "Paper")});
  // A second load must not add the prints again: three built-in ones and the installed paper still
  // make 4.
  manager->load();
  const PrintProfileList list = manager->printList();
  ASSERT_EQ(list.size(), 4u);

  const struct {
    std::size_t index;
    std::string caption, path;
    bool compensate, cineon;
  } prints[] = {{3, "Paper", storage + "/paper", true, false},
                {2, "Kodak Endura Glossy Paper", "", false, false},
                {1, "Cineon Film Log", "", true, true},
                {0, "Linear", "", true, false}};
  const velantor::State& state = record.state;
  const auto& reference = state.print_options.print_media.profile;
  for (const auto& print : prints) {
    SCOPED_TRACE(print.caption);
    EXPECT_EQ(list[print.index].caption, print.caption);
    EXPECT_EQ(list[print.index].allowTargetWhite, !print.path.empty());
    record.captions.print_caption = print.caption;
    // Cleared in each round, so that finding it true below proves that this call set it.
    record.state.film.profile.normalize = false;
    manager->resolvePrintProfile(record);
    EXPECT_EQ(reference.get_path(), print.path);
    EXPECT_EQ(reference.is_exist, !print.path.empty());
    EXPECT_TRUE(state.film.profile.normalize);
    EXPECT_EQ(state.film.compensate_paper, print.compensate);
    EXPECT_EQ(state.print_options.cineon_print_space, print.cineon);
  }

  for (const char* caption : {"Unknown", ""}) {
    record.captions.print_caption = caption;
    manager->resolvePrintProfile(record);
    EXPECT_EQ(reference.id, "linear");
  }
  EXPECT_THAT(loggedText(), HasSubstr("Print profile not defined"));
}

TEST_F(FilmProfileManagerTest, AReaderNeverSeesAReloadHalfDone) {
  install({write("a", "First"), write("b", "Second")});
  std::atomic<int> misses = 0;
  {
    // A caption that is not found yields another id than "b", so a lookup in a half-filled list
    // counts as a miss. Leaving the block stops and joins the reader before the count is checked.
    const std::jthread reader([&](std::stop_token stop) {
      while (!stop.stop_requested()) misses += manager->getIdByCaption("Second") != "b";
    });
    for (int round = 0; round < 50; ++round) manager->load();
  }
  EXPECT_EQ(misses, 0);
}

TEST_F(FilmProfileManagerTest, EnlargesTheGrainCanvasOnlyForLargePhotographs) {
  // Takes a fresh state for each size, so no result carries over. A longer side of 7680 doubles
  // the canvas from 5200 x 3100 to 10400 x 6200; 5200 does not, and neither does 7680 once the
  // setting is off.
  const auto canvasFor = [&](float longerSide) {
    velantor::State state;
    manager->adjustToImageWidth(state, longerSide);
    return std::pair(state.grain_options.canvas_size.width, state.grain_options.canvas_size.height);
  };
  EXPECT_THAT(canvasFor(5200), Pair(5200, 3100));
  EXPECT_THAT(canvasFor(7680), Pair(10400, 6200));
  getManager<SettingsManager>()->highResolutionGrain = false;
  EXPECT_THAT(canvasFor(7680), Pair(5200, 3100));
}

}  // namespace

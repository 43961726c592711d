/*
 * Exercises presets as files in the user's, imported and bundled folders, and as the two built-in
 * entries for the original and the last edits. Tests put files in place before the managers start,
 * then follow a preset through listing, applying, saving and deleting. Applied presets are
 * observed as state records from the render queue, and the shown list as what the presets manager
 * publishes after a change of the UI state.
 */
#include "app/library/presets_manager.h"

#include <filesystem>

#include "app/library/film_profile_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/hash.h"
#include "state/preset_file.h"
#include "support/app_test.h"
#include "support/sandbox.h"

namespace {

using std::filesystem::exists;
using testing::ElementsAre;
using testing::HasSubstr;

class Presets : public AppTest {
 protected:
  // Writes a preset file, making its folder first, and returns the path, which also serves as the
  // preset's key for favourites and deletion.
  static std::string install(const std::string& path, const std::string& caption, const std::string& time = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    PresetEntry entry;
    entry.caption = caption;
    entry.time = time;
    // A value to recognize the file's state by when it is applied later.
    entry.record.state.film.iso_index = 1.5f;
    EXPECT_TRUE(writePresetFile(entry, path));
    return path;
  }

  static std::vector<std::string> captions(const std::string& category, const std::string& sort = "name_ascending") {
    std::vector<std::string> captions;
    for (const auto& entry : presets().buildPresetList(category, sort, true, false)) captions.push_back(entry.caption);
    return captions;
  }

  // The reference stays valid after the temporary pointer is gone, because the registry keeps the
  // manager.
  static PresetsManager& presets() { return *getManager<PresetsManager>(); }

  const std::string own_ = velantor::userPresetsFolder() + "/";
};

TEST_F(Presets, ListsEachCategoryInEachOrderAndSkipsADamagedFile) {
  install(own_ + "1.vlpreset", "apple", "1000");
  install(own_ + "2.VLPRESET", "Zebra", "999");
  install(own_ + "3.vlpreset", "Ängel");
  install(own_ + "4.json", "not listed");
  // A million opening brackets are how deeply nested JSON would begin; the reader has to give this
  // file up without losing the rest of the list.
  ASSERT_FALSE(velantor::replace_file(own_ + "0.vlpreset", std::string(1'000'000, '[')));
  const std::string imported = install(velantor::importedPresetsFolder() + "/1.vlpreset", "Imported");
  startManagers();
  getManager<SettingsManager>()->favoritePresets = {imported, velantor::preset_original};

  // Names are ordered by their bytes: "Z" is 0x5A, "a" is 0x61 and "Ä" starts with 0xC3 in UTF-8.
  // The capital extension of the second file is accepted, while the .json file is left out.
  EXPECT_THAT(captions("my_presets"), ElementsAre("Zebra", "apple", "Ängel"));
  // Times are compared as text, so "999" counts as newer than "1000" because "9" is above "1", and
  // a preset without a time counts as the oldest.
  EXPECT_THAT(captions("my_presets", "newer_first"), ElementsAre("Zebra", "apple", "Ängel"));
  EXPECT_THAT(captions("my_presets", "older_first"), ElementsAre("Ängel", "apple", "Zebra"));
  EXPECT_THAT(captions("imported_presets"), ElementsAre("Imported"));
  EXPECT_THAT(captions("favorite_presets"), ElementsAre("Imported"));
  // The 4 are three presets of the user's and one imported; the damaged file and the .json file
  // are not counted.
  EXPECT_EQ(captions("all_presets").size(), 4 + captions("branded_presets").size());
  EXPECT_THAT(captions("no such category"), ElementsAre());
}

TEST_F(Presets, PublishesTheShownListOnlyWhenItChanges) {
  install(own_ + "1.vlpreset", "Mine");
  startManagers();
  std::vector<std::vector<std::string>> lists;
  const auto subscription = presets().presetsObservable().subscribe([&](const PresetsState& state) {
    lists.emplace_back();
    for (const PresetEntry& entry : state.presets) lists.back().push_back(entry.caption);
  });

  const auto ui = getManager<UIManager>();
  // Three publications give two lists, because the second repeats the category and changes
  // nothing. The two built-in entries lead the list even when the category is empty.
  for (const char* category : {"my_presets", "my_presets", "imported_presets"}) {
    ui->uiState().presetsCategory = category;
    ui->publishUIState();
  }
  EXPECT_THAT(lists, ElementsAre(ElementsAre("Original", "Last Edits", "Mine"), ElementsAre("Original", "Last Edits")));
}

TEST_F(Presets, AppliesTheLastEditsTheOriginalAndNothingUnknown) {
  install(velantor::lastStateFilePath(), "any caption");
  startManagers();
  std::vector<StateRecord> edits;
  const auto subscription = getManager<RenderQueueManager>()->getStateObservable().subscribe(
      [&](const StateRecord& record) { edits.push_back(record); });

  // Three paths give two edits: the unknown one sends nothing to the render queue.
  for (const char* path : {"Last Session Preset", "unknown", "Original Preset"}) presets().applyPreset(path);
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].state.film.iso_index, 1.5f);
  // The file was written without a print caption, so applying it fills in the default print.
  EXPECT_EQ(edits[0].captions.print_caption, getManager<FilmProfileManager>()->defaultPrintProfileCaption());
  EXPECT_TRUE(edits[0].from_preset && !edits[0].from_original && edits[0].state.film_damage.freeze);
  EXPECT_TRUE(edits[1].from_preset && edits[1].from_original);
  EXPECT_FALSE(edits[1].state.film.enabled || edits[1].state.print_options.enabled);
}

TEST_F(Presets, StartsTheLastEditsFromTheDefaultsWhenThereAreNone) {
  startManagers();
  PresetEntry written;
  // The file was not there before, so start-up itself must have written it from the defaults.
  ASSERT_TRUE(readPresetFile(written, velantor::lastStateFilePath()));
  EXPECT_EQ(written.record.captions.film_caption, getManager<FilmProfileManager>()->firstProfileCaption());
  EXPECT_TRUE(presets().findPreset(velantor::preset_last_session)->record.state.film.enabled);
}

TEST_F(Presets, NamesANewFileByCaptionAndTimeAndNeverOverwritesOne) {
  startManagers();
  PresetEntry entry;
  entry.caption = "abc";
  entry.kind = "my_preset";
  // The expected name is the decimal hash of the caption joined to the time in whole seconds, so
  // the same caption saved twice within a second would give the same name.
  const auto pathAt = [&](QTime time) {
    return own_ + std::to_string(velantor::fnv1a("abc" + time.toString("HH:mm:ss").toStdString())) + ".vlpreset";
  };
  ASSERT_TRUE(presets().saveNewPreset(entry));
  EXPECT_EQ(entry.path, pathAt(entry.date.time()));

  constexpr int seconds_taken = 120;
  // Occupies the names of this second and the 119 after it, so the next save meets a taken name
  // even if the test is slow.
  for (int second = 0; second < seconds_taken; ++second) install(pathAt(entry.date.time().addSecs(second)), "earlier");
  ASSERT_TRUE(presets().saveNewPreset(entry));
  PresetEntry earlier, later;
  // The entry now holds the date of the second save. The plain name for that time must still
  // contain the earlier preset, and the new one must lie at the path that the save reported.
  ASSERT_TRUE(readPresetFile(earlier, pathAt(entry.date.time())) && readPresetFile(later, entry.path));
  EXPECT_EQ(earlier.caption, "earlier");
  EXPECT_EQ(later.caption, "abc");
}

TEST_F(Presets, APresetThatIsNotSavedIsNotListed) {
  startManagers();
  PresetEntry entry;
  entry.kind = "branded_preset";
  EXPECT_FALSE(presets().saveNewPreset(entry));
  EXPECT_THAT(loggedText(), HasSubstr("Invalid new preset type branded_preset"));

  entry.kind = "my_preset";
  // This call removes a folder only when it is empty, which it is because the first save was
  // refused. The next save then has nowhere to write.
  std::filesystem::remove(own_);
  EXPECT_FALSE(presets().saveNewPreset(entry));
  EXPECT_THAT(captions("my_presets"), ElementsAre());
}

TEST_F(Presets, DeletesOnlyTheUsersPresets) {
  const std::string mine = install(own_ + "1.vlpreset", "Mine");
  const std::string stranger = install(velantor::test::make_folder() + "/1.vlpreset", "Stranger");
  startManagers();
  const std::string bundled = presets().buildPresetList("branded_presets", "", true, false).at(0).path;

  // The original is a built-in entry without a file, which is reported differently from a file
  // that exists but is not the user's.
  EXPECT_EQ(presets().deletePreset(velantor::preset_original), PresetsManager::fileMissing);
  EXPECT_EQ(presets().deletePreset(stranger), PresetsManager::notRemoved);
  EXPECT_EQ(presets().deletePreset(bundled), PresetsManager::notRemoved);
  EXPECT_TRUE(exists(stranger) && exists(bundled));
  EXPECT_EQ(presets().deletePreset(mine), PresetsManager::deleted);
  EXPECT_FALSE(exists(mine) || presets().findPreset(mine));
}

TEST_F(Presets, MapsRowsToKeysAndBack) {
  EXPECT_EQ(PresetsManager::categoryKey(3), "branded_presets");
  EXPECT_EQ(PresetsManager::sortIndex("name_ascending"), 2);
  EXPECT_EQ(PresetsManager::sortIndex(""), -1);
  // Rows outside 0 to 2 give an empty key; the joined text is empty only if both do.
  EXPECT_EQ(PresetsManager::sortKey(-1) + PresetsManager::sortKey(3), "");
}

}  // namespace

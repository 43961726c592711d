/*
 * Covers the commands that change what is shown: panels, the selected film or preset and the two
 * display switches. The tests run a command and read the UI state or the edit afterwards. For the
 * switches an observer of the published edits shows what a render would see.
 */
#include "app/library/film_profile_manager.h"
#include "app/settings_manager.h"
#include "support/commands_test.h"

namespace {

using ViewCommands = CommandsTest;

TEST_F(ViewCommands, TheFunctionPanelComesBackWithItsLastPage) {
  commands().execute("ShowSettings");
  EXPECT_EQ(uiState().clientPanel, "Client Panel Settings");
  commands().execute("ShowPresets");
  EXPECT_EQ(uiState().clientPanel, "Client Panel Preview");
  commands().execute("FunctionPanel");
  EXPECT_EQ(uiState().functionPanel, "");
  commands().execute("FunctionPanel");
  EXPECT_EQ(uiState().functionPanel, "Function Panel Presets");
}

TEST_F(ViewCommands, StepThroughTheFilmsOfTheGroupWithoutWrapping) {
  const auto films = getManager<FilmProfileManager>()->filmList();
  // The group holds films 0 and 2 only, so a step jumps over 1, and a further step at either end
  // stays where it is.
  getManager<SettingsManager>()->favoriteProfiles = {films.at(0).caption, films.at(2).caption};
  edit().captions.film_group = "Favorites";
  const std::pair<std::string, int> steps[] = {
      {"SelPrevProfile", 0}, {"SelNextProfile", 2}, {"SelNextProfile", 2}, {"SelPrevProfile", 0}};
  for (const auto& [command, film] : steps) {
    commands().execute(command);
    EXPECT_EQ(edit().state.film.profile.id, films[film].id);
  }

  // Film 1 is outside the group and has no neighbour there. The edit still holds film 0, and the
  // step applies the captioned film itself.
  edit().captions.film_caption = films[1].caption;
  commands().execute("SelPrevProfile");
  EXPECT_EQ(edit().state.film.profile.id, films[1].id);
}

TEST_F(ViewCommands, StepThroughThePresetsAndApplyThemEvenAtTheEnds) {
  uiState().presetsCategory = "my_presets";
  // Switches the film off, so that its return shows the preset was applied and not just selected.
  commands().execute("ResetAll");
  EXPECT_FALSE(edit().state.film.enabled);
  commands().execute("SelNextPreset");
  EXPECT_TRUE(edit().state.film.enabled);

  commitExposure(1);
  // The selection is at its end and cannot move, but applying the preset again takes the index
  // from 1 back to 0.
  commands().execute("SelNextPreset");
  EXPECT_EQ(uiState().selectedPreset, "Last Session Preset");
  EXPECT_EQ(edit().state.film.iso_index, 0);
}

TEST_F(ViewCommands, TheTwoSwitchesRenderWithTheirNewValueAndAreNoUndoSteps) {
  std::vector<std::pair<std::string, bool>> seen;
  const auto subscription = getManager<RenderQueueManager>()->getStateObservable().subscribe(
      [&](const StateRecord&) { seen.emplace_back(uiState().utilityPanel, uiState().showClipping); });
  for (const char* command : {"SwitchHistogram", "SwitchClipping", "SwitchHistogram"}) commands().execute(command);

  EXPECT_EQ(seen, (decltype(seen){{"", false}, {"", true}, {"Histogram", true}}));
  EXPECT_TRUE(getManager<SettingsManager>()->showClipping);
  EXPECT_FALSE(getManager<UndoManager>()->canUndo());
}

}  // namespace

/*
 * Exercises the UI manager's link to the settings, the life of its one-shot flags and its exit
 * request. The tests edit the returned state in place, then store or publish it. Effects are read
 * from the settings, from subscribers or from the fake main window.
 */
#include "app/ui_manager.h"

#include "app/settings_manager.h"
#include "support/app_test.h"

namespace {

using UIManagerTest = AppTest;

TEST_F(UIManagerTest, MirrorsTheSettingsBothWays) {
  const auto settings = getManager<SettingsManager>();
  settings->utilityPanel = "";
  settings->showClipping = true;
  const auto ui = getManager<UIManager>();
  EXPECT_EQ(ui->uiState().utilityPanel, "");
  EXPECT_TRUE(ui->uiState().showClipping);

  ui->uiState().presetsSorting = "older_first";
  ui->storeSettings();
  EXPECT_EQ(settings->presetsSorting, "older_first");
}

TEST_F(UIManagerTest, OneShotFlagsReachOnePublication) {
  const auto ui = getManager<UIManager>();
  std::vector<bool> seen;
  const auto states = ui->uiStateObservable().subscribe([&](const UIState& s) { seen.push_back(s.zoomChanged); });
  const auto likes =
      ui->likesObservable().subscribe([&](const LikesState& s) { seen.push_back(s.presetLikesChanged); });
  ui->uiState().zoomChanged = ui->likes().presetLikesChanged = true;
  for (int i = 0; i < 2; ++i) {
    ui->publishUIState();
    ui->publishLikes();
  }
  // The first round delivers true twice and the second false twice, so a flag is gone once it has
  // been published.
  EXPECT_THAT(seen, testing::ElementsAre(true, true, false, false));
}

TEST_F(UIManagerTest, TheFirstRequestDecidesTheExitCode) {
  const FakeMainWindow& window = mainWindow();
  keyProcessingEnabled = true;
  getManager<UIManager>()->requestExit(true);
  getManager<UIManager>()->requestExit(false);
  // True gives code 1; the later false neither changes it nor asks the window to close again.
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_EQ(window.closeRequests, 1);
  EXPECT_FALSE(keyProcessingEnabled);
}

}  // namespace

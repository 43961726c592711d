/*
 * Starts the managers on stored settings or without films, and checks what start-up repairs by
 * itself and what it has to ask the user about. Readiness, the queue of unshown errors and the
 * message box are checked side by side, because an error that has been shown can still keep the
 * application from being ready.
 */
#include "app/integrity_manager.h"

#include <thread>

#include "app/error_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "support/app_test.h"

namespace {

using IntegrityManagerTest = AppTest;

bool ready() { return getManager<IntegrityManager>()->readyOrResolve(); }

TEST_F(IntegrityManagerTest, StartUpCorrectsWhatTheSettingsLeftInvalid) {
  SettingsManager stored;
  stored.previewRender = "Hardware Accelerated";
  stored.presetsSorting = "by colour";
  stored.presetsCategory = "my_presets";
  stored.deviceId = "A card that was taken out";
  stored.save();

  startManagers();
  const UIState& state = uiState();
  EXPECT_EQ(state.previewRender, "OS Native");
  EXPECT_EQ(state.presetsSorting, "name_ascending");
  EXPECT_EQ(state.presetsCategory, "my_presets");
  // Read again from storage, so the device id must have been repaired in the saved settings and
  // not merely in the running ones.
  stored.load();
  EXPECT_THAT(stored.deviceId, testing::HasSubstr(": "));
  EXPECT_TRUE(ready());
}

TEST_F(IntegrityManagerTest, AsksOnceForTheMissingFilmsWhenTheWindowIsUp) {
  startManagers(Films::none);
  mainWindow().started = false;
  ASSERT_TRUE(waitUntil([] { return !ready(); }));
  EXPECT_FALSE(ready());
  EXPECT_NE(getManager<ErrorManager>()->firstUnshownError(), nullptr);

  mainWindow().started = true;
  EXPECT_FALSE(ready());
  // Answering takes the error off the unshown ones, yet the films are still missing, so readiness
  // stays false.
  EXPECT_THAT(answerMessageBox("Later"), testing::StartsWith("Velantor Film Profiles need to be updated!"));
  EXPECT_FALSE(ready());
  EXPECT_EQ(getManager<ErrorManager>()->firstUnshownError(), nullptr);
}

TEST_F(IntegrityManagerTest, AWorkersErrorAppearsWithoutAnybodyAsking) {
  startManagers();
  // Joined at once, so the error has been raised on another thread before the test waits for its
  // box.
  std::jthread([] { getManager<ErrorManager>()->raise("gpu processing error", "Pass kernel"); }).join();
  EXPECT_EQ(answerMessageBox(), "A GPU operation error has occurred.\n\nDetails: Pass kernel");
  EXPECT_FALSE(ready());
}

}  // namespace

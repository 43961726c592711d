/*
 * Feeds keys to the command manager and checks which command, if any, runs. The fixture attaches a
 * recorder to every command it lists, and runBy clears the record, sends one key and returns the
 * recorded name. Which command a key reaches depends on the open panel, the history, the held
 * modifiers and the focused widget, so the tests set these up first and the order of their keys
 * matters.
 */
#include <QLineEdit>

#include "support/commands_test.h"

namespace {

using testing::HasSubstr;

class CommandKeys : public CommandsTest {
 protected:
  CommandKeys() {
    for (const std::string name : {"ResetAll",
                                   "Undo",
                                   "Redo",
                                   "RestoreLastSession",
                                   "ShowProfiles",
                                   "HideProfiles",
                                   "ShowPresets",
                                   "HidePresets",
                                   "ActivatePreviewOriginal",
                                   "DeactivatePreviewOriginal",
                                   "RemoveEditFocus",
                                   "AddNewPreset",
                                   "DeletePreset",
                                   "SelPrevProfile",
                                   "SelNextProfile",
                                   "SelPrevPreset",
                                   "SelNextPreset",
                                   "SwitchHistogram",
                                   "SwitchClipping",
                                   "PrintStats",
                                   "ApplyPlugin",
                                   "ShowSettings"}) {
      // The recorder does not replace the command's own effect: after Q has opened the profiles,
      // the arrow keys step through them.
      commands().addControl(name, nullptr, &receiver_, [this, name] { ran_ += name; });
    }
  }

  /// The commands that the event runs.
  std::string runBy(int key, QEvent::Type type = QEvent::KeyPress) {
    ran_.clear();
    const bool used = commands().handleKey(key, type);
    // A key must be reported as used exactly when a command ran, so that an unused one can go on
    // to other handlers.
    EXPECT_EQ(used, !ran_.empty());
    return ran_;
  }

 private:
  QObject receiver_;
  std::string ran_;
};

TEST_F(CommandKeys, EachKeyReachesTheOneCommandThatTheWindowsStateAllows) {
  uiState().functionPanel = "";
  publishUIState();
  // The steps build on one another. Z does nothing at first because there is nothing to undo, but
  // the same key runs Undo after the steps through films and presets. Codes such as 0x0419 are
  // Cyrillic letters, here the one on the Q key of a Russian keyboard, so shortcuts work in either
  // layout. Lower case w counts like a capital.
  const std::pair<int, std::string> steps[] = {
      {'Z', ""},
      {Qt::Key_Up, ""},
      {Qt::Key_Backspace, ""},
      {Qt::Key_Tab, ""},
      {'X', ""},
      {'Q', "ShowProfiles"},
      {Qt::Key_Down, "SelNextProfile"},
      {Qt::Key_Up, "SelPrevProfile"},
      {0x0419, "HideProfiles"},
      {'w', "ShowPresets"},
      {Qt::Key_Down, "SelNextPreset"},
      {Qt::Key_Up, "SelPrevPreset"},
      {0x0426, "HidePresets"},
      {0x042F, "Undo"},
      {0x041A, "ResetAll"},
      {0x0414, "RestoreLastSession"},
      {0x0428, "SwitchHistogram"},
      {0x0413, "SwitchClipping"},
      {0x042B, "ShowSettings"},
      {0x0424, "AddNewPreset"},
      {'P', "PrintStats"},
      {Qt::Key_Return, "ApplyPlugin"},
      {Qt::Key_Enter, "ApplyPlugin"},
  };
  for (const auto& [key, command] : steps) EXPECT_EQ(runBy(key), command) << key;

  // Backspace did nothing in the steps above; with this category it deletes.
  uiState().presetsCategory = "imported_presets";
  publishUIState();
  EXPECT_EQ(runBy(Qt::Key_Backspace), "DeletePreset");
}

TEST_F(CommandKeys, APressNeedsExactlyItsModifiersAndAReleaseNone) {
  // Two edits leave one to undo after the first Undo, so a silent Z further down is due to the
  // modifiers and not to an empty history.
  commitExposure(1);
  commitExposure(2);
  EXPECT_EQ(runBy('Z'), "Undo");
  EXPECT_EQ(runBy(Qt::Key_Space), "ActivatePreviewOriginal");

  EXPECT_TRUE(press(Qt::Key_Shift) && press(Qt::Key_Control));
  // Shift and Control together fit neither Undo nor Redo.
  EXPECT_EQ(runBy('Z'), "");
  // The release must work with modifiers held, or the preview would stay on the original.
  EXPECT_EQ(runBy(Qt::Key_Space, QEvent::KeyRelease), "DeactivatePreviewOriginal");
  EXPECT_TRUE(release(Qt::Key_Control));
  EXPECT_EQ(runBy('Z'), "Redo");
  // Shift is still held here and no release is sent, so the plain Z below works only if this call
  // forgets it.
  commands().clearModifiers();
  EXPECT_EQ(runBy('Z', QEvent::KeyRelease), "");
  EXPECT_EQ(runBy('Z'), "Undo");
}

TEST_F(CommandKeys, ALineEditKeepsAllButTabAndThePanelKeys) {
  uiState().functionPanel = "";
  publishUIState();
  QLineEdit field;
  field.show();
  field.activateWindow();
  // Focus arrives through the event loop, so keys sent earlier would not meet a focused field.
  ASSERT_TRUE(waitUntil([&] { return field.hasFocus(); }));

  EXPECT_EQ(runBy('R') + runBy(Qt::Key_Return) + runBy(Qt::Key_Space, QEvent::KeyRelease), "");
  EXPECT_EQ(runBy(Qt::Key_Tab), "RemoveEditFocus");
  EXPECT_EQ(runBy('Q'), "ShowProfiles");
}

TEST_F(CommandKeys, AnUnknownNameIsOnlyLogged) {
  QWidget widget;
  commands().execute("Nothing");
  commands().addControl("Nothing", &widget);
  EXPECT_THAT(loggedText(), HasSubstr("Command not found: Nothing"));
  EXPECT_THAT(loggedText(), HasSubstr("Unable to add control - command not found"));
}

}  // namespace

/*
 * Runs the preset commands against real files, with the dialogs answered by the test. The helper
 * add plays the naming dialog and returns the selected path, while chooseFile types a path into
 * the file dialog and returns what the dialog first offered. The tests then compare the files on
 * disk, the selection, the settings and the message boxes. Failed saves are produced by a limit on
 * the file size that lasts for one block.
 */
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "app/library/presets_manager.h"
#include "app/settings_manager.h"
#include "base/files.h"
#include "base/folders.h"
#include "state/preset_file.h"
#include "support/commands_test.h"
#include "support/sandbox.h"

namespace {

using std::filesystem::exists;
using testing::StartsWith;

constexpr char save_failed[] = "Error: Unable to save the preset file.\n";

class PresetCommands : public CommandsTest {
 protected:
  /// Runs the command with this answer from its dialog, and returns the path that is selected then.
  std::string add(const std::string& caption, const WindowResult& answer = {.accepted = true}) {
    bool asked = false;
    // Replaces the dialog of the fake window: it fills in the caption and returns the prepared
    // answer at once.
    mainWindow().presetDialog = [&](PresetEntry& entry) {
      entry.caption = caption;
      asked = true;
      return answer;
    };
    commands().execute("AddNewPreset");
    // The dialog may open later than the command returns, so the path is read only after it has
    // been asked.
    EXPECT_TRUE(waitUntil([&] { return asked; }));
    return uiState().selectedPreset;
  }

  struct Offer {
    std::string proposal;
    QStringList filters;
  };

  /// Runs a command that opens a file dialog, and types the path into it.
  static Offer chooseFile(const std::string& command, const std::string& path) {
    Offer offer;
    // The command blocks while its dialog is open, so it is queued to run from the event loop,
    // where answerDialog can get at the dialog.
    QTimer::singleShot(0, [&] { commands().execute(command); });
    EXPECT_TRUE(answerDialog([&](QDialog& dialog) {
      const auto& files = dynamic_cast<QFileDialog&>(dialog);
      // Read before the path is typed, so this is the name that the command itself proposed.
      offer = {files.selectedFiles().value(0).toStdString(), files.nameFilters()};
      // The name of the line edit inside Qt's own file dialog; a native dialog has no such child.
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
      dialog.accept();
    }));
    return offer;
  }

  const std::string folder_ = velantor::test::make_folder();
};

TEST_F(PresetCommands, AddSavesTheEditOnlyWhenTheDialogIsAccepted) {
  commitExposure(2);
  // The default answer is not accepted, so nothing is saved and the selection stays empty.
  EXPECT_EQ(add("Declined", {}), "");

  PresetEntry saved;
  ASSERT_TRUE(readPresetFile(saved, add("Warm")));
  EXPECT_EQ(saved.record.state.film.iso_index, 2);
  EXPECT_EQ(uiState().presetsCategory, "my_presets");
  EXPECT_EQ(getManager<PresetsManager>()->selectedPreset().caption, "Warm");
}

TEST_F(PresetCommands, RewritingDeletesTheOldPresetOnlyOnceTheNewOneIsSaved) {
  const std::string old = add("Warm");
  {
    const velantor::test::FullDisk full(4096);
    // The answer's second field names the preset to replace. Since the new one cannot be written,
    // the old one must stay selected and on disk.
    EXPECT_EQ(add("Warm", {true, old}), old);
  }
  EXPECT_THAT(answerMessageBox(), StartsWith(save_failed));
  EXPECT_TRUE(exists(old));

  EXPECT_TRUE(exists(add("Warm", {true, old})));
  EXPECT_FALSE(exists(old));

  // No such file exists, so saving succeeds and only the deletion has something to report.
  add("Warm", {true, velantor::userPresetsFolder() + "/vanished.vlpreset"});
  EXPECT_EQ(answerMessageBox(), "Could not delete preset - file not found.");
}

TEST_F(PresetCommands, DeleteRemovesThePresetThatItAskedAbout) {
  const std::string other = add("Other");
  const std::string asked = add("Asked");
  commands().execute("DeletePreset");
  answerMessageBox("No");
  EXPECT_TRUE(exists(asked));

  commands().execute("DeletePreset");
  // Moves the selection while the question is open; the answer must still apply to the preset that
  // was selected when it was asked.
  uiState().selectedPreset = other;
  answerMessageBox("Yes");
  EXPECT_FALSE(exists(asked));
  EXPECT_TRUE(exists(other));
}

TEST_F(PresetCommands, SayWhenNothingSuitableIsSelected) {
  // A preset that comes with the editor: it can be selected, but deleting it is refused as if
  // nothing were selected.
  const std::string bundled =
      getManager<PresetsManager>()->buildPresetList("branded_presets", "", true, false).at(0).path;
  const std::string cases[][3] = {
      {"DeletePreset", "", "Please select a preset to delete."},
      {"DeletePreset", bundled, "Please select a preset to delete."},
      {"ExportPreset", "", "Please select a preset to export."},
      {"ExportPreset", "unknown", "Error while lookup for preset."},
      {"ToggleLikePreset", "", "Please select a preset to add/remove favorite."},
      {"ToggleLikeFilmProfile", "", "Please select a film to add/remove favorite."},
  };
  // Leaves no film to like, which the last case needs.
  edit().captions.film_caption = "";
  for (const auto& [command, selected, message] : cases) {
    uiState().selectedPreset = selected;
    commands().execute(command);
    EXPECT_EQ(answerMessageBox(), message);
  }
}

TEST_F(PresetCommands, AnExportedPresetIsImportedAsACopyAndNotApplied) {
  commitExposure(2);
  // Both kinds of slash in the caption become underscores in the proposed file name, so the export
  // stays in the chosen folder.
  add("../up\\here");
  getManager<SettingsManager>()->presetsPath = folder_;
  const std::string elsewhere = velantor::test::make_folder();
  const Offer exporting = chooseFile("ExportPreset", elsewhere + "/look.vlpreset");
  EXPECT_EQ(exporting.proposal, folder_ + "/.._up_here.vlpreset");
  EXPECT_EQ(exporting.filters, QStringList{"Preset files (*.vlpreset)"});
  // The folder of the last export is remembered, which lets the import below find the file by its
  // bare name.
  EXPECT_EQ(getManager<SettingsManager>()->presetsPath, elsewhere);

  // Makes the current edit differ from the exported one: the import must carry 2 while the edit
  // keeps 1.
  commitExposure(1);
  EXPECT_EQ(chooseFile("ImportPreset", "look.vlpreset").filters, QStringList{"Preset files (*.vlpreset *.json)"});
  const PresetEntry& imported = getManager<PresetsManager>()->selectedPreset();
  EXPECT_THAT(imported.path, StartsWith(velantor::importedPresetsFolder()));
  EXPECT_EQ(imported.record.state.film.iso_index, 2);
  EXPECT_EQ(edit().state.film.iso_index, 1);
}

TEST_F(PresetCommands, AFailedImportOrExportIsReported) {
  // Valid JSON, but not a preset.
  ASSERT_FALSE(velantor::replace_file(folder_ + "/notes.json", "{}"));
  chooseFile("ImportPreset", folder_ + "/notes.json");
  EXPECT_EQ(answerMessageBox(), "Preset could not be loaded.");

  // Export needs a selected preset, and add leaves its new one selected.
  add("Warm");
  {
    const velantor::test::FullDisk full(4096);
    chooseFile("ExportPreset", folder_ + "/look.vlpreset");
  }
  EXPECT_THAT(answerMessageBox(), StartsWith(save_failed));
}

TEST_F(PresetCommands, LikingTogglesAFavouriteAndSaysWhichKind) {
  std::string notices;
  const auto subscription = getManager<UIManager>()->likesObservable().subscribe([&](const LikesState& likes) {
    notices += std::string(likes.filmProfileLikesChanged ? "film " : "") + (likes.presetLikesChanged ? "preset " : "");
  });
  const std::string path = add("Warm");
  for (const char* command : {"ToggleLikeFilmProfile", "ToggleLikePreset", "ToggleLikeFilmProfile"})
    commands().execute(command);

  // The film is liked and then unliked, the preset liked once, so three notices arrive but only
  // the preset remains a favourite.
  EXPECT_EQ(notices, "film preset film ");
  EXPECT_THAT(getManager<SettingsManager>()->favoritePresets, testing::ElementsAre(path));
  EXPECT_THAT(getManager<SettingsManager>()->favoriteProfiles, testing::IsEmpty());
}

}  // namespace

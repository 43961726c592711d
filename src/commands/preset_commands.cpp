/*
 * Carries out what the user asks for preset files and favourites. The commands read the current
 * edit or selection from its manager, ask through a dialog where needed, and tell the user in an
 * info box when they cannot go on. Adding and importing end in `saveAndSelect`, which moves the
 * selection to the new preset. Deleting, also of a preset that is being rewritten, goes through
 * `deleteOrInform`. Both file dialogs share one remembered folder.
 */
#include "commands/preset_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "app/library/presets_manager.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "app/window_manager.h"
#include "state/preset_file.h"

namespace {

constexpr char save_failed[] =
    "Error: Unable to save the preset file.\nPlease check your storage permissions, then try again.";

void inform(const std::string& text) { getManager<WindowManager>()->postDialog(DialogType::InfoBox, {text}); }

const StateRecord& currentEdit() { return getManager<RenderQueueManager>()->stateRecord(); }
// A copy, so that it still names the same preset when a dialog is answered after the selection has
// changed.
std::string selectedPath() { return getManager<UIManager>()->uiState().selectedPreset; }

/// Saves the entry as a new preset and selects it in its category, or tells the user that it could not.
bool saveAndSelect(PresetEntry& entry, const std::string& kind, const std::string& category) {
  entry.kind = kind;
  if (!getManager<PresetsManager>()->saveNewPreset(entry)) {
    inform(save_failed);
    return false;
  }
  const auto ui = getManager<UIManager>();
  // Selection and category change before the one publication, so that listeners see them together.
  // After a failed save neither is touched.
  ui->uiState().selectedPreset = entry.path;
  ui->uiState().presetsCategory = category;
  ui->publishUIState();
  return true;
}

void deleteOrInform(const std::string& path) {
  switch (getManager<PresetsManager>()->deletePreset(path)) {
    case PresetsManager::deleted: return;
    case PresetsManager::fileMissing: return inform("Could not delete preset - file not found.");
    case PresetsManager::notRemoved: return inform("Could not delete preset - error while deleting the preset file.");
  }
}

/// Where the file dialogs open.
std::string lastFolder() {
  const std::string& folder = getManager<SettingsManager>()->presetsPath;
  return folder.empty() ? QDir::homePath().toStdString() : folder;
}

/// Runs one of `QFileDialog`'s functions and remembers the chosen file's folder for the next time. Empty when the user
/// chose none.
template <class Dialog>
std::string chooseFile(Dialog dialog, const QString& caption, const std::string& start, const QString& filter) {
  // The default arguments of a function are lost when it is passed as a pointer, hence the
  // explicit last two.
  const QString path =
      dialog(getManager<UIManager>()->mainWidget(), caption, QString::fromStdString(start), filter, nullptr, {});
  // Of `/a/b/x.vlpreset` it keeps `/a/b`. A cancelled dialog leaves the old folder in place.
  if (!path.isEmpty()) getManager<SettingsManager>()->presetsPath = QFileInfo(path).absolutePath().toStdString();
  return path.toStdString();
}

/// A caption may come from somebody else's file, and has no say in the folder.
std::string fileNameFor(std::string caption) {
  // `a/b` becomes `a_b`, which keeps the proposed name a single path component. An empty caption
  // would leave nothing but the extension, so it gets a default name.
  std::ranges::replace_if(
      caption, [](char letter) { return letter == '/' || letter == '\\'; }, '_');
  return (caption.empty() ? "Velantor Preset" : caption) + velantor::preset_extension;
}

// The member pointer picks which of the like flags to raise, so that films and presets share the
// publication.
void publishLikes(bool LikesState::*changed) {
  const auto ui = getManager<UIManager>();
  ui->likes().*changed = true;
  ui->publishLikes();
}

}  // namespace

void AddNewPresetCommand::run() {
  // Shared between the dialog, which gets it as its argument, and `save`, so it outlives this
  // function until the answer arrives.
  const auto entry = std::make_shared<PresetEntry>(currentEdit());
  const auto save = [entry](const WindowResult& answer) {
    if (!answer.accepted || !saveAndSelect(*entry, PresetsManager::kindMy, PresetsManager::categoryMy)) return;
    // The preset that is rewritten goes only now that the new one is safe.
    if (!answer.rewrittenPreset.empty()) deleteOrInform(answer.rewrittenPreset);
  };
  getManager<WindowManager>()->postDialog(DialogType::PresetInfo, {.argument = entry}, save);
}

void DeletePresetCommand::run() {
  // A bundled preset stays selected when the user turns to another category.
  const std::string path = selectedPath();
  const PresetEntry* entry = getManager<PresetsManager>()->findPreset(path);
  // A path without an entry passes, and the result of `deletePreset` then decides what the user is
  // told.
  if (path.empty() || (entry && entry->kind == PresetsManager::kindBranded)) {
    return inform("Please select a preset to delete.");
  }
  getManager<WindowManager>()->showDialog(DialogType::ConfirmDeletePreset, [path](const WindowResult& answer) {
    if (answer.accepted) deleteOrInform(path);
  });
}

void ImportPresetCommand::run() {
  const std::string path = chooseFile(QFileDialog::getOpenFileName, tr("Import preset"), lastFolder(),
                                      tr("Preset files (*.vlpreset *.json)"));
  if (path.empty()) return;

  PresetEntry entry(currentEdit());
  if (!readPresetFile(entry, path)) return inform("Preset could not be loaded.");
  // The result can be dropped, as `saveAndSelect` has already told the user of a failure.
  saveAndSelect(entry, PresetsManager::kindImported, PresetsManager::categoryImported);
}

void ExportPresetCommand::run() {
  if (selectedPath().empty()) return inform("Please select a preset to export.");
  const PresetEntry entry = getManager<PresetsManager>()->selectedPreset();
  // The entry comes from a lookup of its own, so its path is compared with the selection before
  // anything is written. Otherwise a different preset could be exported.
  if (entry.path != selectedPath()) return inform("Error while lookup for preset.");

  const std::string proposal = lastFolder() + "/" + fileNameFor(entry.caption);
  const std::string path =
      chooseFile(QFileDialog::getSaveFileName, tr("Export preset"), proposal, tr("Preset files (*.vlpreset)"));
  if (!path.empty() && !writePresetFile(entry, path)) inform(save_failed);
}

void ToggleLikeFilmProfileCommand::run() {
  const std::string caption = currentEdit().captions.film_caption;
  if (caption.empty()) return inform("Please select a film to add/remove favorite.");

  const auto settings = getManager<SettingsManager>();
  // Films are remembered by caption, presets, further down, by path.
  settings->setFavoriteProfile(caption, !settings->isFavoriteProfile(caption));
  publishLikes(&LikesState::filmProfileLikesChanged);
}

void ToggleLikePresetCommand::run() {
  const std::string path = selectedPath();
  if (path.empty()) return inform("Please select a preset to add/remove favorite.");

  const auto settings = getManager<SettingsManager>();
  settings->setFavoritePreset(path, !settings->isFavoritePreset(path));
  publishLikes(&LikesState::presetLikesChanged);
}

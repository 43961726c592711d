/*
 * Brings the managers up and later tells whether work may begin. init() clears old errors and
 * listens for new ones before it loads settings and films or checks the device, so a failure in
 * those steps is heard. New errors and calls of readyOrResolve() both lead to showNextError(),
 * which passes on at most one error at a time.
 */
#include "app/integrity_manager.h"

#include "app/error_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/device_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "app/version.h"
#include "app/window_manager.h"
#include "commands/command_manager.h"
#include "overscan/patch_repo.h"

namespace {

/// Replaces what the settings may have left invalid.
void correctUIState(UIState& state) {
  state.clientPanel = velantor::client_panel_preview;
  // A negative index means that the presets manager does not know the saved name; a known one is
  // kept.
  if (PresetsManager::sortIndex(state.presetsSorting) < 0) state.presetsSorting = PresetsManager::sortByName;
  if (PresetsManager::categoryIndex(state.presetsCategory) < 0) state.presetsCategory = PresetsManager::categoryAll;
}

void updateFilmsIfAccepted(const WindowResult& answer) {
  if (answer.accepted) getManager<CommandManager>()->execute(velantor::command_launch_moskarin);
}

}  // namespace

void IntegrityManager::init(bool fullMode) {
  fullMode_ = fullMode;
  logBanner();
  logInfo(velantor::log_category_integr, "Initializing app version", appVersion(), buildStamp());
  velantor::reloadPatchRepository();

  const auto errors = getManager<ErrorManager>();
  errors->clear();
  // A job's failure must not wait for somebody to ask the gate again.
  newErrors_ = errors->errorObservable().subscribe([this](const PendingError&) { showNextError(); });

  const auto settings = getManager<SettingsManager>();
  settings->load();
  // This follows load() so that it holds whatever the settings file says.
  settings->previewRender = velantor::preview_render_native;

  getManager<WindowManager>();
  const auto films = getManager<FilmProfileManager>();
  const auto devices = getManager<DeviceManager>();
  films->load();

  if (fullMode) {
    getManager<PresetsManager>();
    correctUIState(getManager<UIManager>()->uiState());
  }
  // A saved device that is still available is left alone, so the user's choice survives a restart.
  if (!devices->isSavedDeviceAvailable()) devices->selectBestDevice();
  initialised_ = true;
}

bool IntegrityManager::readyOrResolve() {
  const auto errors = getManager<ErrorManager>();
  if (!getManager<DeviceManager>()->isSavedDeviceAvailable()) errors->raise(ErrorManager::codeGpuDeviceNotSelected);
  if (!getManager<FilmProfileManager>()->hasProfiles()) errors->raise(ErrorManager::codeFilmProfilesNotReady);
  showNextError();
  return errors->firstError() == nullptr;
}

void IntegrityManager::showNextError() const {
  PendingError* error = getManager<ErrorManager>()->firstUnshownError();
  // An error held back here keeps its unshown mark, so a later call can still show it once the
  // start-up is done. Outside the full mode it just stays pending.
  if (!error || !fullMode_ || !getManager<UIManager>()->startupDone()) return;
  // Marked before the dialog is posted, so that the next call moves on to another error and does
  // not show this one twice.
  error->shown = true;

  const DialogMessage message{error->userText + (error->detail.empty() ? "" : "\n\nDetails: " + error->detail)};
  if (error->code == ErrorManager::codeFilmProfilesNotReady) {
    getManager<WindowManager>()->postDialog(DialogType::UpdateQuestion, message, updateFilmsIfAccepted);
  } else {
    getManager<WindowManager>()->postDialog(DialogType::ErrorBox, message);
  }
}

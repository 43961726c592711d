/*
 * Runs the commands that concern the whole edit: saving or discarding it, replacing it by a
 * preset, undoing, and tying it to a freshly loaded film library. Apply and Cancel both end in
 * `requestExit`, and check `exitRequested` first, so that the first decision stands. Updating the
 * films takes two stages: the updater is launched here, and `reloadProfiles` follows from the
 * event loop once the launcher has called back. `ReinitReloadedProfilesCommand` can then fit the
 * edit to the new library.
 */
#include "commands/session_commands.h"

#include <QTimer>
#include <algorithm>
#include <system_error>

#include "app/error_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/photo/document_manager.h"
#include "app/render/render_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"
#include "app/window_manager.h"
#include "base/folders.h"
#include "commands/undo_manager.h"
#include "profiles/launcher.h"

namespace {

void selectPreset(const std::string& path) {
  const auto ui = getManager<UIManager>();
  ui->uiState().selectedPreset = path;
  ui->publishUIState();
}

// The error goes before the load: cleared afterwards, one that the load reported under the same
// code would be lost.
void reloadProfiles() {
  getManager<ErrorManager>()->clearError(ErrorManager::codeFilmProfilesNotReady);
  getManager<FilmProfileManager>()->load();
  getManager<UIManager>()->publishUIState();
}

velantor::Error runUpdater(velantor::platform::Launcher::Callback finished) {
  constexpr char product_title[] = "Velantor Film Wexo";

  velantor::platform::Launcher launcher;
  // A failure here ends the attempt before anything is launched, and reaches the caller just as
  // one from `launch` does.
  if (auto error = launcher.set_executable(velantor::profileUpdaterPath())) return error;
  const std::string& applicationId = getManager<FilmProfileManager>()->user()->get_application_id();
  launcher.set_arguments({"-c", applicationId, "-l", product_title, "-t", product_title, "-p"});
  launcher.set_callback(std::move(finished));
  return launcher.launch();
}

/// A full disk fails every film for the same reason, so the first line is enough.
void showUpdateFailure(const velantor::Error& error) {
  // A message of `disk full`, a line break and `film A` gives `disk full`. Without a line break
  // `find` returns `npos`, and `substr` keeps the whole message.
  const std::string reason = error.message().substr(0, error.message().find('\n'));
  getManager<WindowManager>()->postDialog(DialogType::ErrorBox,
                                          {"Could not update the film profiles.\n\nDetails: " + reason});
}

}  // namespace

void ApplyPluginCommand::run() {
  const auto ui = getManager<UIManager>();
  const auto renderer = getManager<RenderManager>();
  const auto document = getManager<DocumentManager>();
  // Comes before the readiness test, which returns without a word, so that the user learns why
  // nothing is saved.
  if (!ui->exitRequested() && document->hasNoPicture()) {
    logInfo(velantor::log_category_cmds, "No picture to save");
    getManager<WindowManager>()->postDialog(
        DialogType::ErrorBox,
        {"There is no picture to save, as the file could not be opened. Cancel leaves it as it was."});
    return;
  }
  if (ui->exitRequested() || !renderer->isReady()) return;

  logInfo(velantor::log_category_cmds, "Applying plugin edits");
  const QImage result = renderer->renderFinal(getManager<RenderQueueManager>()->stateRecord().state);
  if (result.isNull()) return;  // The readiness gate tells the user why.

  if (document->saveResult(result)) {
    // Only a stored file leads to the exit. Otherwise no exit is requested, and Apply can be tried
    // again.
    ui->requestExit(/*applied=*/true);
  } else {
    getManager<WindowManager>()->postDialog(
        DialogType::ErrorBox,
        {"Could not save the picture. The file is unchanged.\n\nDetails: " + document->lastError()});
  }
}

void CancelPluginCommand::run() {
  const auto ui = getManager<UIManager>();
  if (ui->exitRequested()) return;

  logInfo(velantor::log_category_cmds, "Discarding plugin edits");
  ui->requestExit(/*applied=*/false);
}

void ResetAllCommand::run() {
  selectPreset(velantor::preset_original);
  getManager<PresetsManager>()->applyPreset(velantor::preset_original);
}

void ApplyLastStateCommand::run() {
  getManager<PresetsManager>()->applyPreset(velantor::preset_last_session);
  selectPreset(velantor::preset_last_session);
}

void UndoCommand::run() { getManager<UndoManager>()->undo(); }
void RedoCommand::run() { getManager<UndoManager>()->redo(); }

void ReinitReloadedProfilesCommand::run() {
  const auto filmProfiles = getManager<FilmProfileManager>();
  if (!filmProfiles->hasProfiles()) return;

  const auto renderQueue = getManager<RenderQueueManager>();
  StateRecord& record = renderQueue->stateRecord();
  StateCaptions& captions = record.captions;
  const auto groupHoldsFilm = [&] {
    return std::ranges::any_of(filmProfiles->getGroupProfiles(captions.film_group),
                               [&](const auto& film) { return film.second == captions.film_caption; });
  };
  // There are three cases. An unknown film is replaced by the first one, a known film missing from
  // its group stays and moves to the group of all films, and a pair that still fits is left alone.
  if (filmProfiles->getIdByCaption(captions.film_caption).empty()) {
    captions.film_caption = filmProfiles->firstProfileCaption();
    captions.film_group = FilmProfileManager::all_films_group;
  } else if (!groupHoldsFilm()) {
    captions.film_group = FilmProfileManager::all_films_group;
  }

  // Without a picture the new captions go out with the next commit. The first load of the library comes before the
  // choice of a device, which is too early to make the render manager.
  const auto renderer = ManagerRegistry::instance().find<RenderManager>();
  if (!renderer || !renderer->isReady()) return;

  const auto ui = getManager<UIManager>();
  UIState& state = ui->uiState();
  // `HideProfilesCommand` does not touch `lastFunctionPanel`, so setting it here lets
  // `SwitchFunctionPanelCommand` bring back the films after that.
  state.functionPanel = state.lastFunctionPanel = velantor::function_panel_profiles;
  state.profilesReloaded = true;
  ui->publishUIState();
  record.no_undo = true;  // Binds the edit to the new files of its profiles, which is no step of the user's.
  renderQueue->commit();
}

void ShowSettingsCommand::run() {
  const auto ui = getManager<UIManager>();
  std::string& page = ui->uiState().clientPanel;
  // Any page but the preview leads back to the preview, and only from there do the settings open.
  page = page == velantor::client_panel_preview ? velantor::client_panel_settings : velantor::client_panel_preview;
  ui->publishUIState();
}

void LaunchMoskarinCommand::run() {
  constexpr auto log_category = velantor::log_category_prefs;
  // The callback only queues the reload, which then runs in the event loop of the command's
  // thread, whichever thread reports the end. Qt drops the call if the command is destroyed while
  // it waits.
  const auto reloadLater = [this](int, int) { QMetaObject::invokeMethod(this, &reloadProfiles, Qt::QueuedConnection); };
  try {
    if (const auto error = runUpdater(reloadLater)) {
      logError(log_category, "Moskarin error", error.message());
      // One dialog later, or the question that a library without films asks again would hide it.
      QTimer::singleShot(getManager<WindowManager>()->delay, this, [error] { showUpdateFailure(error); });
    }
  } catch (const std::system_error& error) {
    // This type has to be caught ahead of `std::exception`, its base, which would otherwise take
    // it. Exceptions end in the log, without a dialog.
    logError(log_category, "Moskarin system error", error.what());
  } catch (const std::exception& error) {
    logError(log_category, "Moskarin error", error.what());
  } catch (...) {
    logError(log_category, "Moskarin error", "Undefined");
  }
}

/*
 * Holds the state of the interface, hands copies of it to observers and closes the editor.
 * storeSettings changes the settings in memory; writing them to the file is left to
 * SettingsManager.
 */
#include "app/ui_manager.h"

#include <QScreen>
#include <QWidget>
#include <tuple>
#include <utility>

#include "app/exit_code.h"
#include "app/manager_registry.h"
#include "app/settings_manager.h"

namespace {

constexpr float pixel_ratio_without_window = 2;

/// The members that the settings and the UI state have in common.
auto mirrored(auto& record) {
  // Assigning one tie to another copies member by member, so this list serves both directions and
  // its order holds for both.
  return std::tie(record.functionPanel, record.utilityPanel, record.presetsSorting, record.presetsCategory,
                  record.showClipping, record.previewRender);
}

}  // namespace

void UIManager::init() { mirrored(uiState_) = mirrored(*getManager<SettingsManager>()); }

void UIManager::storeSettings() const { mirrored(*getManager<SettingsManager>()) = mirrored(uiState_); }

void UIManager::publishUIState() {
  uiStateSubject_.publish(UIState(uiState_));  // A copy, since an observer may change the state.
  // These flags describe a single notice and must not reach the next one.
  uiState_.zoomChanged = uiState_.keepPresetsScroll = uiState_.profilesReloaded = false;
}

void UIManager::publishLikes() {
  likesSubject_.publish(LikesState(likes_));
  likes_ = {};
}

void UIManager::requestExit(bool applied) {
  // The first request wins: a cancel that follows an apply returns here and leaves the exit code.
  if (std::exchange(exitRequested_, true)) return;
  keyProcessingEnabled = false;
  if (applied) exitCodeOnFailure = exit_code_applied;
  if (!mainWindow_) return;
  mainWindow_->setExitCode(applied ? exit_code_applied : exit_code_cancelled);
  mainWindow_->requestClose();
}

float UIManager::devicePixelRatio() const {
  return mainWindow_ ? static_cast<float>(mainWidget()->screen()->devicePixelRatio()) : pixel_ratio_without_window;
}

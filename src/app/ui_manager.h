#pragma once

#include <atomic>

#include "app/main_window_interface.h"
#include "app/manager_base.h"
#include "app/ui_state.h"
#include "base/subject.h"

/// While it is on, keys go to the commands before they go to the widgets.
inline std::atomic<bool> keyProcessingEnabled = false;

/// Holds and publishes the `UIState`, knows the main window and decides the exit code. GUI thread only: a job takes
/// what it needs from here before it starts.
class UIManager final : public ManagerBase {
 public:
  void init() override;
  int priority() const override { return 4; }
  std::string name() const override { return "UI Manager"; }

  /// Changed in place; others learn of it from the next publication.
  UIState& uiState() { return uiState_; }
  velantor::Observable<UIState>& uiStateObservable() { return uiStateSubject_; }
  void publishUIState();

  LikesState& likes() { return likes_; }
  velantor::Observable<LikesState>& likesObservable() { return likesSubject_; }
  void publishLikes();

  /// Copies the lasting choices of the UI state into the settings, without saving them.
  void storeSettings() const;

  MainWindowInterface* mainWindow() const { return mainWindow_; }
  void setMainWindow(MainWindowInterface* window) { mainWindow_ = window; }
  /// The parent for dialogs; null without a main window.
  QWidget* mainWidget() const { return mainWindow_ ? mainWindow_->widget() : nullptr; }
  bool startupDone() const { return mainWindow_ && mainWindow_->startupDone(); }

  /// Switches the keys off and closes the window with the exit code 1 when applied, else 0. The first call decides.
  void requestExit(bool applied);
  /// Once it is true, no job starts and no dialog opens.
  bool exitRequested() const { return exitRequested_; }

  /// That of the main window's screen, or 2 without a main window.
  float devicePixelRatio() const;
  float thumbnailPixelRatio() const { return 2; }

 private:
  UIState uiState_;
  velantor::Subject<UIState> uiStateSubject_;
  LikesState likes_;
  velantor::Subject<LikesState> likesSubject_;
  MainWindowInterface* mainWindow_ = nullptr;
  bool exitRequested_ = false;
};

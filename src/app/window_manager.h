#pragma once

#include <QObject>
#include <chrono>

#include "app/dialogs/dialog_request.h"
#include "app/manager_base.h"

class UIManager;

/// Shows the editor's modal dialogs, a moment after they are asked for, and keeps the keys off while one is open.
/// GUI thread only.
class WindowManager final : public ManagerBase {
 public:
  void init() override;
  int priority() const override { return 4; }
  std::string name() const override { return "Window Manager"; }

  /// Runs the dialog after `delay`.
  void postDialog(DialogType type, DialogMessage message, DialogCallback callback = {});
  /// Posts a dialog that needs no message, unless there is no main window.
  void showDialog(DialogType type, DialogCallback callback);
  /// Returns when the dialog has closed and the callback has run. Does nothing once the editor is closing.
  void runDialog(const DialogRequest& request);

  std::chrono::milliseconds delay{1060};

 private:
  WindowResult exec(const DialogRequest& request) const;

  std::shared_ptr<UIManager> ui_;
  int openDialogs_ = 0;  ///< A dialog that falls due opens on top of an earlier one.
  QObject timerContext_;
};

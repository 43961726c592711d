#pragma once

#include "app/dialogs/dialog_request.h"

class QWidget;

/// What managers and commands know of the main window.
class MainWindowInterface {
 public:
  virtual ~MainWindowInterface() = default;

  virtual QWidget* widget() = 0;
  /// True from the window's first start-up tick on. Until then nothing renders and no error is shown.
  virtual bool startupDone() const = 0;
  virtual void setExitCode(int code) = 0;
  /// Ends the event loop once no job runs. Everybody goes through `UIManager::requestExit`, the window included.
  virtual void requestClose() = 0;
  /// Asks for a new preset's name and author, modally, and writes them into the entry when the user accepts.
  virtual WindowResult runPresetInfoDialog(PresetEntry& entry) = 0;
};

#pragma once

#include <QMap>
#include <QProcess>
#include <string>

#include "support/virtual_display.h"

/// The real editor on a display of its own, worked from outside with keys and clicks. It shares the test's data folder.
class RunningEditor {
 public:
  explicit RunningEditor(const std::string& photo, const QMap<QString, QString>& environment = {});
  ~RunningEditor();

  /// False when the editor ends first.
  [[nodiscard]] bool waitForLog(const std::string& text);
  [[nodiscard]] bool waitForPreview() { return waitForLog("Create Reduced Processor - done"); }
  /// Waits for an error box and closes it.
  [[nodiscard]] bool dismissErrorBox();

  void press(const QString& key);
  void clickCancel();
  void stopDisplay() { display_.stop(); }

  /// Waits for the end. A crash gives -1.
  int exitCode();
  /// Standard output and standard error so far.
  std::string output();

 private:
  QString xdotool(const QStringList& arguments) const;
  QString findWindow(const QString& title) const;
  /// Keys act only in the active window, and without a window manager nobody else activates it.
  QString focusWindow(const QString& title);
  bool running();

  VirtualDisplay display_;
  QProcess editor_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  std::string output_;
};

#pragma once

#include <QMainWindow>
#include <QTimer>
#include <string>

#include "app/main_window_interface.h"

/// The editor's one window. Its timers finish the start-up, load the photograph and end the event loop.
class MainWindow final : public QMainWindow, public MainWindowInterface {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  /// Builds the panels and restores the last session. Call it once, before `show`.
  void init();

  QWidget* widget() override { return this; }
  bool startupDone() const override { return startupDone_; }
  void setExitCode(int code) override { exitCode_ = code; }
  void requestClose() override;
  WindowResult runPresetInfoDialog(PresetEntry& entry) override;

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void timer_StartupWindowUpdate();
  void timer_GeneralUpdate();
  void timer_GeneralUpdateSlow();
  void timer_CloseWindowRequest();

 private:
  void setupUi();
  void connectControls();

  void closeWindow();
  /// Says on the canvas, and on the thumbnails, that the photograph at `path` could not be opened.
  void showNoPicture(const std::string& path);
  void restoreWindowPosition();
  void storeWindowPosition() const;

  bool startupDone_ = false;
  int exitCode_ = 0;
  QTimer startupTimer_{this};
  QTimer closeRequestTimer_{this};
  QTimer generalTimer_{this};
  QTimer slowTimer_{this};
};

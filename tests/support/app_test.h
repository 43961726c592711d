#pragma once

#include <gmock/gmock.h>

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/main_window_interface.h"
#include "app/manager_registry.h"
#include "app/ui_state.h"
#include "state/state_record.h"

/// Stands in for the main window and notes what it is asked.
struct FakeMainWindow final : MainWindowInterface {
  QWidget* widget() override { return &window; }
  bool startupDone() const override { return started; }
  void setExitCode(int code) override { exitCode = code; }
  void requestClose() override { ++closeRequests; }
  WindowResult runPresetInfoDialog(PresetEntry& entry) override { return presetDialog(entry); }

  QWidget window;
  bool started = true;
  std::optional<int> exitCode;
  int closeRequests = 0;
  std::function<WindowResult(PresetEntry&)> presetDialog = [](PresetEntry&) { return WindowResult(); };
};

/// Gives a test an application object, a data folder of its own and a registry without managers.
class AppTest : public testing::Test {
 protected:
  enum class Films { none, bundled };

  AppTest();
  ~AppTest() override;

  /// Runs the start-up sequence, unless that is done, and registers `mainWindow()`. Dialogs open without their delay.
  void startManagers(Films films = Films::bundled);
  /// Registers the stand-in on first use.
  FakeMainWindow& mainWindow();

  static StateRecord& edit();
  static void commit();
  static UIState& uiState();
  static void publishUIState();

  /// Saves the picture as a PNG file, loads it as the main window does, and waits for its first render.
  std::string openPicture(const QImage& picture);
  /// Handles events until no render job runs or waits.
  static void waitForRender();

 private:
  std::optional<FakeMainWindow> mainWindow_;
};

/// Handles events until the condition holds. False when that takes longer than anything should.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

/// Handles events until a modal dialog is open, lets `answer` work it, and closes it if it is still open.
[[nodiscard]] bool answerDialog(const std::function<void(QDialog&)>& answer);

/// Waits for a message box, clicks the button with that text or else closes the box, and returns the message.
std::string answerMessageBox(const QString& button = {});

/// Throws when the file cannot be read.
std::string bytesOf(const std::string& path);

/// What has been logged since the test began, provided that "enable log" is on, as it is after `startManagers`.
std::string loggedText();

/*
 * Starts the editor as a child process on a virtual display and drives it with xdotool. Progress
 * is read from outside, through the log file, the window titles and the state of the process. The
 * waits also watch for the process ending, so that a crashed editor does not hold them up.
 */
#include "support/running_editor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include "base/files.h"
#include "base/folders.h"
#include "support/app_test.h"

namespace {

const QString main_window = "Velantor";
const QString error_box = "Velantor Error";
constexpr QPoint cancel_button_from_top_right(-200, 30);

}  // namespace

RunningEditor::RunningEditor(const std::string& photo, const QMap<QString, QString>& environment) {
  environment_.insert("DISPLAY", display_.name());
  environment_.insert("QT_QPA_PLATFORM", "xcb");
  // Goes in last, so that a test can override the display and platform set above.
  for (const auto& [name, value] : environment.asKeyValueRange()) environment_.insert(name, value);

  editor_.setProcessEnvironment(environment_);
  editor_.setProcessChannelMode(QProcess::MergedChannels);
  editor_.start(QCoreApplication::applicationDirPath() + "/velantor", {QString::fromStdString(photo)});
  EXPECT_TRUE(editor_.waitForStarted());
}

RunningEditor::~RunningEditor() {
  // The editor is ended first, so that the log and the output printed below are complete.
  editor_.kill();
  editor_.waitForFinished();
  if (testing::Test::HasFailure()) {
    std::cout << velantor::read_file(velantor::logFilePath()).value_or("") << "The editor printed:\n" << output();
  }
}

bool RunningEditor::waitForLog(const std::string& text) {
  const auto logged = [&] { return velantor::read_file(velantor::logFilePath()).value_or("").find(text) != text.npos; };
  // The log is read once more after the wait, which tells a match from an editor that ended, and
  // still finds text written just before the end. Text logged before the call counts too.
  return waitUntil([&] { return logged() || !running(); }) && logged();
}

bool RunningEditor::dismissErrorBox() {
  if (focusWindow(error_box).isEmpty()) return false;
  xdotool({"key", "Escape"});
  return waitUntil([&] { return findWindow(error_box).isEmpty(); });
}

void RunningEditor::press(const QString& key) {
  focusWindow(main_window);
  xdotool({"key", key});
}

void RunningEditor::clickCancel() {
  const QString window = findWindow(main_window);
  const QString geometry = xdotool({"getwindowgeometry", "--shell", window});
  const int width = QRegularExpression("WIDTH=(\\d+)").match(geometry).captured(1).toInt();
  // The offset is from the top right corner: in a window 1280 wide the click lands at (1080, 30).
  const QPoint at = QPoint(width, 0) + cancel_button_from_top_right;
  xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

int RunningEditor::exitCode() {
  const bool ended = waitUntil([&] { return !running(); });
  // A wait that runs out gives -1 as well.
  return ended && editor_.exitStatus() == QProcess::NormalExit ? editor_.exitCode() : -1;
}

// readAll() empties the process's buffer, so earlier output is kept in output_.
std::string RunningEditor::output() { return output_ += editor_.readAll().toStdString(); }

QString RunningEditor::xdotool(const QStringList& arguments) const {
  QProcess tool;
  tool.setProcessEnvironment(environment_);
  tool.start("xdotool", arguments);
  tool.waitForFinished();
  return tool.readAllStandardOutput().trimmed();
}

QString RunningEditor::findWindow(const QString& title) const {
  // The anchors keep "Velantor" from matching the window "Velantor Error".
  return xdotool({"search", "--onlyvisible", "--limit", "1", "--name", "^" + title + "$"});
}

QString RunningEditor::focusWindow(const QString& title) {
  QString window;
  // The window stays empty if the editor ends first, and callers can test for that.
  EXPECT_TRUE(waitUntil([&] { return !(window = findWindow(title)).isEmpty() || !running(); }));
  if (!window.isEmpty()) xdotool({"windowfocus", "--sync", window});
  QThread::msleep(300);  // Qt activates the window in a later turn of its event loop, and gives no outward sign.
  return window;
}

bool RunningEditor::running() {
  // Lets QProcess notice an exit without an event loop, and paces the polling by up to 10 ms.
  editor_.waitForFinished(10);
  return editor_.state() != QProcess::NotRunning;
}

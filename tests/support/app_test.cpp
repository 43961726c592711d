/*
 * Sets up and tears down the application around each test and drives it through its managers. The
 * constructor prepares Qt and the data folder, `startManagers` runs the start-up, and the
 * destructor clears the registry. Since the tests run on the thread of the user interface, all
 * waiting goes through `waitUntil`, which keeps handling events so that renders, timers and
 * dialogs can progress.
 */
#include "support/app_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "app/integrity_manager.h"
#include "app/logger.h"
#include "app/photo/document_manager.h"
#include "app/render/render_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "app/window_manager.h"
#include "base/files.h"
#include "base/folders.h"
#include "support/data_home.h"
#include "support/film_library.h"
#include "support/qt_application.h"
#include "support/sandbox.h"

using namespace std::chrono_literals;

namespace {

/// The logger opens its file once in a process, whichever data folder later tests use.
const std::string& logFile() {
  // Fixed on the first call, which must come after the data folder is set up; later calls return
  // the same path even when the folder has changed.
  static const std::string path = velantor::logFilePath();
  Logger::instance();
  return path;
}

std::size_t logged_before_test = 0;

}  // namespace

AppTest::AppTest() {
  ensureQtApplication();
  useFreshDataFolder();
  // Earlier tests have written to the same log, so its present length marks where this test's text
  // begins.
  logged_before_test = velantor::read_file(logFile()).value_or("").size();
}

AppTest::~AppTest() {
  // Uses `find` because a test may have ended without a UI manager. The window is a member and
  // outlives this body, so it still exists while the managers are shut down.
  if (const auto ui = ManagerRegistry::instance().find<UIManager>()) {
    ui->setMainWindow(nullptr);
    ui->requestExit(false);
  }
  ManagerRegistry::instance().killAll();
}

void AppTest::startManagers(Films films) {
  if (const auto integrity = getManager<IntegrityManager>(); !integrity->isInitialised()) {
    // The films have to be in place before `init` runs, and the lock is held until it returns.
    if (films == Films::bundled) velantor::test::install_film_library();
    const auto lock = lockUnbuiltProgram();
    integrity->init(true);
  }
  getManager<SettingsManager>()->enableLog = true;
  getManager<WindowManager>()->delay = 0ms;
  mainWindow();
}

FakeMainWindow& AppTest::mainWindow() {
  // Built on first use, because a widget needs the application object, which exists only once the
  // constructor body has run.
  if (!mainWindow_) getManager<UIManager>()->setMainWindow(&mainWindow_.emplace());
  return *mainWindow_;
}

StateRecord& AppTest::edit() { return getManager<RenderQueueManager>()->stateRecord(); }
void AppTest::commit() { getManager<RenderQueueManager>()->commit(); }
UIState& AppTest::uiState() { return getManager<UIManager>()->uiState(); }
void AppTest::publishUIState() { getManager<UIManager>()->publishUIState(); }

std::string AppTest::openPicture(const QImage& picture) {
  const std::string path = velantor::test::make_folder() + "/picture.png";
  const auto document = getManager<DocumentManager>();
  EXPECT_TRUE(picture.save(QString::fromStdString(path)) && document->loadImage(path));
  EXPECT_TRUE(getManager<RenderManager>()->initWithImage(document->image()));
  commit();
  waitForRender();
  return path;
}

void AppTest::waitForRender() {
  EXPECT_TRUE(waitUntil([] { return !getManager<RenderManager>()->isBusy(); }));
}

bool waitUntil(const std::function<bool()>& condition) {
  // The condition is tested before the deadline, so one that comes true at the last moment still
  // counts.
  for (const QDeadlineTimer deadline(5min); !condition(); QThread::msleep(1)) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents();
  }
  return true;
}

bool answerDialog(const std::function<void(QDialog&)>& answer) {
  bool answered = false;
  // A timer, because the dialog runs an event loop of its own.
  QTimer poll;
  poll.callOnTimeout([&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Stopped before `answer` runs: an answer that handles events would otherwise let the timer
    // fire again on the same dialog.
    poll.stop();
    answer(*dialog);
    // Without this a dialog left open would keep its event loop running, and the code that opened
    // it would not return.
    if (dialog->isVisible()) dialog->reject();
    answered = true;
  });
  poll.start(1ms);
  return waitUntil([&] { return answered; });
}

std::string answerMessageBox(const QString& button) {
  std::string message;
  EXPECT_TRUE(answerDialog([&](QDialog& dialog) {
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    // A failed assertion leaves just this lambda; `answerDialog` then closes the dialog.
    ASSERT_NE(box, nullptr);
    // Read before the click, which may close the box.
    message = box->text().toStdString();
    for (QAbstractButton* candidate : box->buttons()) {
      if (candidate->text() == button) candidate->click();
    }
  }));
  return message;
}

std::string bytesOf(const std::string& path) { return velantor::read_file(path).value(); }

std::string loggedText() { return velantor::read_file(logFile()).value_or("").substr(logged_before_test); }

/*
 * Runs the editor's application and main window inside the test and acts as its user. The
 * constructor removes an application left by earlier tests, enters the sandbox and writes the
 * picture; open() then installs the library, launches and waits for the first render. Folders that
 * are costly to fill are links into a cache that outlasts the single test. Waits run the event
 * loop, and those that end without success throw or fail the test.
 */
#include "ui/editor_session.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/render/render_manager.h"
#include "app/window_manager.h"
#include "base/folders.h"
#include "support/sandbox.h"
#include "ui/views/qt_image_view.h"

namespace {

// Two minutes. A wait ends as soon as its condition holds, so only a failure takes this long.
constexpr int patience_ms = 120'000;

/// Makes `folder` a link to the folder of that name in the tests' cache.
void share(const std::string& folder, const std::string& name) {
  const QString link = QString::fromStdString(folder);
  const QString shared = QString::fromStdString(velantor::test::cache_folder() + "/" + name);
  // The link's parent is made but not the link's own path, since QFile::link() does not replace
  // what already exists there.
  QDir().mkpath(shared);
  QDir().mkpath(QFileInfo(link).path());
  QFile::link(shared, link);
}

// Red runs from 40 to 189 across, green from 20 to 219 down, and blue falls from 200 to 101, so no
// channel leaves 0 to 255.
QImage colorfulPicture() {
  QImage picture(300, 200, QImage::Format_RGB888);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(40 + x / 2, 20 + y, 200 - x / 3));
  }
  return picture;
}

}  // namespace

EditorSession::EditorSession() : photoPath(velantor::test::make_folder() + "/photo.png") {
  if (qApp) {  // Left by a test of single widgets.
    // The managers go while the application they may depend on still exists; Qt allows only one
    // application object at a time.
    ManagerRegistry::instance().killAll();
    delete qApp;
  }
  velantor::test::enter_sandbox();
  share(velantor::sharedDataFolder() + "/gpu_cache", "gpu_cache");
  colorfulPicture().save(QString::fromStdString(photoPath));
}

EditorSession::~EditorSession() { shutDown(); }

void EditorSession::installLibrary() {
  const std::string id = velantor::applicationId();
  share(velantor::productDataFolder() + "/" + id, "library");
  // execute() gives -2 when the program cannot start and -1 when it crashes, so both count as
  // failures too.
  if (QProcess::execute(UPDATER, {"-c", QString::fromStdString(id), "-p"}) != 0) {
    throw std::runtime_error("The updater failed");
  }
}

void EditorSession::launch() {
  static char name[] = "velantor";
  // The application may read these arguments as long as it lives, hence the members. The array
  // points into photoPath, so a test must set another path before it launches.
  argv_ = {name, photoPath.data(), nullptr};
  argc_ = 2;
  application = std::make_unique<VelantorDocumentApp>(argc_, argv_.data());
  getManager<WindowManager>()->delay = {};
  window = std::make_unique<MainWindow>();
  window->init();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void EditorSession::open() {
  installLibrary();
  launch();
  settle();
}

void EditorSession::shutDown() {
  // Widgets must not outlive the application. A second call finds both pointers empty and does
  // nothing, so the destructor may follow a test's own call.
  window.reset();
  application.reset();
}

bool EditorSession::waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, patience_ms); }

void EditorSession::settle() {
  const auto render = getManager<RenderManager>();
  const bool settled = waitFor([&] {
    render->retryPending();
    // hasRendered() may still hold from an earlier render; isBusy() tells whether the newest one
    // is through.
    return render->hasRendered() && !render->isBusy();
  });
  if (!settled) throw std::runtime_error("Nothing was rendered");
  QCoreApplication::processEvents();
}

void EditorSession::answerDialog(const std::function<void(QWidget&)>& answer) {
  bool answered = false;
  QTimer lookout;
  QObject::connect(&lookout, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    // Stopped before answering, because the answer may run an event loop in which the timer would
    // fire again for the same dialog.
    lookout.stop();
    answer(*dialog);
    answered = true;
  });
  lookout.start(10);
  if (!waitFor([&] { return answered; })) throw std::runtime_error("No dialog opened");
}

QAbstractButton* EditorSession::button(const QString& name, QWidget* root) const {
  for (QAbstractButton* candidate : (root ? root : window.get())->findChildren<QAbstractButton*>()) {
    if (candidate->isVisible() && (candidate->text() == name || candidate->property("class") == name)) return candidate;
  }
  throw std::runtime_error("No button " + name.toStdString());
}

void EditorSession::click(const QString& name, QWidget* root) const {
  QAbstractButton* target = button(name, root);
  // Goes to the native window at the button's centre, so a widget that covers the button gets the
  // click, as it would from a real mouse.
  QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, {},
                    target->mapTo(target->window(), target->rect().center()));
}

void EditorSession::press(Qt::Key key) const {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->windowHandle(), key);
}

QImage EditorSession::preview() const {
  QCoreApplication::processEvents();
  return find<QtImageView>()->grab().toImage();
}

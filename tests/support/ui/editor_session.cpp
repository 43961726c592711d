/*
 * Runs the editor's application and main window inside the test process and works them through Qt
 * events. open() installs the film library, launches the editor and waits for a render; after
 * that, tests click, press keys and grab the preview. Controls that are missing and dialogs that
 * come up during the wait end in exceptions, so that a test fails with a reason instead of
 * hanging.
 */
#include "support/ui/editor_session.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "app/render/render_manager.h"
#include "app/window_manager.h"
#include "support/data_home.h"
#include "support/film_library.h"
#include "support/pictures.h"
#include "support/sandbox.h"
#include "ui/views/qt_image_view.h"

namespace {

QImage colorfulPicture() {
  return generatePicture({300, 200}, [](int x, int y) { return qRgb(40 + x / 2, 20 + y, 200 - x / 3); });
}

}  // namespace

EditorSession::EditorSession() : photoPath(velantor::test::make_folder() + "/photo.png") {
  // Qt allows one application object at a time, so an existing one has to go before launch().
  delete qApp;  // The editor brings its own application object.
  colorfulPicture().save(QString::fromStdString(photoPath));
}

EditorSession::~EditorSession() { shutDown(); }

void EditorSession::launch() {
  static char name[] = "velantor";
  // Qt keeps using these arguments, which point into photoPath: it must not change while the
  // application lives.
  argv_ = {name, photoPath.data(), nullptr};
  argc_ = 2;
  {
    const auto lock = lockUnbuiltProgram();
    application = std::make_unique<VelantorDocumentApp>(argc_, argv_.data());
  }
  getManager<WindowManager>()->delay = {};
  window = std::make_unique<MainWindow>();
  window->init();
  window->show();
  // The window's timers keep their order at ten times the pace.
  for (QTimer* timer : window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    timer->setInterval(timer->interval() / 10);
}

void EditorSession::open() {
  velantor::test::install_film_library();
  launch();
  settle();
}

void EditorSession::shutDown() {
  // Widgets have to be destroyed before the application object. Calling this again, as the
  // destructor may, does nothing.
  window.reset();
  application.reset();
}

void EditorSession::settle() {
  const auto render = getManager<RenderManager>();
  // A dialog runs an event loop of its own, which would hold the wait for as long as nobody answers it.
  std::optional<std::string> question;
  QTimer guard;
  // Runs inside the dialog's own event loop too. It keeps the dialog's text and rejects it, which
  // ends that loop and lets the wait below see the question.
  guard.callOnTimeout([&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    question = box ? box->text().toStdString() : dialog->windowTitle().toStdString();
    dialog->reject();
  });
  guard.start(std::chrono::milliseconds(1));
  // Being idle is not enough, since the editor is also idle before its first render starts.
  if (!waitUntil([&] { return question || (render->hasRendered() && !render->isBusy()); }))
    throw std::runtime_error("Nothing was rendered");
  if (question) throw std::runtime_error("A dialog came up before the render: " + *question);
  QCoreApplication::processEvents();
}

// Matches the visible text or the "class" property, which also finds buttons without text. The
// first visible match wins, and without a root the whole window is searched.
QAbstractButton* EditorSession::button(const QString& name, QWidget* root) const {
  for (QAbstractButton* candidate : (root ? root : window.get())->findChildren<QAbstractButton*>()) {
    if (candidate->isVisible() && (candidate->text() == name || candidate->property("class") == name)) return candidate;
  }
  throw std::runtime_error("No button " + name.toStdString());
}

void EditorSession::click(QWidget* widget) {
  // Sent to the window at the widget's centre rather than to the widget, so Qt picks the receiver
  // as for a real click.
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                    widget->mapTo(widget->window(), widget->rect().center()));
}

void EditorSession::click(const QString& name, QWidget* root) const { click(button(name, root)); }

void EditorSession::press(Qt::Key key) const {
  window->activateWindow();
  // A failure returns from here without sending the key.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->windowHandle(), key);
}

QImage EditorSession::preview() const {
  // Lets pending updates reach the view before it is grabbed.
  QCoreApplication::processEvents();
  return find<QtImageView>()->grab().toImage();
}

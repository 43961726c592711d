/*
 * Starts and ends the managers, and filters events before Qt delivers them. notify handles
 * tooltips, window activation, mouse presses and keys on its own terms while routesEvents holds,
 * and passes on what it has not consumed. pressedKeys_ links the key events to each other and to
 * the release that is made up when the window becomes active again.
 */
#include "ui/velantor_app.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTreeView>
#include <utility>

#include "app/integrity_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/photo/photo_reader.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "commands/command_manager.h"
#include "ui/style/style_sheets.h"
#include "ui/widgets/text_edit.h"

namespace {

/// Ends the workers while Qt still runs.
void shutDown() {
  // Must come first: routesEvents tests this flag before it asks for a manager, so later events no
  // longer reach for managers that are being ended.
  keyProcessingEnabled = false;
  ManagerRegistry::instance().killAll();
}

}  // namespace

VelantorApp::VelantorApp(int& argc, char** argv) : QApplication(argc, argv) {
  logBanner();
  logInfo(velantor::log_category_app, "Velantor app constructing");
  applyApplicationStyle();  // The start-up may already open a dialog.
  raiseDecoderLimits();
  try {
    const auto integrity = getManager<IntegrityManager>();
    if (!integrity->isInitialised()) integrity->init(true);
  } catch (...) {
    // A constructor that throws does not get its destructor run, so the managers are ended here.
    shutDown();
    throw;
  }
}

VelantorApp::~VelantorApp() { shutDown(); }

bool VelantorApp::notify(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      // Returning true reports the event as handled, so the tooltip does not appear.
      if (routesEvents() && !getManager<SettingsManager>()->showTooltips) return true;
      break;
    case QEvent::WindowActivate:
      if (routesEvents()) {
        // Another window has had the release of a key that was held, and the preview must not stay on the original.
        for (const int key : std::exchange(pressedKeys_, {})) {
          getManager<CommandManager>()->handleKey(key, QEvent::KeyRelease);
        }
        getManager<CommandManager>()->clearModifiers();
      }
      break;
    case QEvent::MouseButtonPress:
      if (routesEvents()) return notifyMousePress(receiver, static_cast<QMouseEvent*>(event));
      break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (routesEvents() && handleKey(*static_cast<QKeyEvent*>(event))) return true;
      break;
    default: break;
  }
  return QApplication::notify(receiver, event);
}

bool VelantorApp::routesEvents() const {
  // The order matters: the flag guards the manager lookup, and the thread test comes before
  // activeWindow because notify also runs for events sent in worker threads.
  return keyProcessingEnabled && QThread::currentThread() == thread() &&
         activeWindow() == getManager<UIManager>()->mainWidget();
}

bool VelantorApp::handleKey(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  const int key = event.key();
  const auto commands = getManager<CommandManager>();

  if (event.type() != QEvent::KeyRelease) {
    // An open list leaves the main window active, but its Return chooses an entry and must not write the photograph.
    // The list already closes on the shortcut event that comes before the press.
    if (activePopupWidget()) pressedKeys_.insert(key);
    // The first KeyPress inserts the key and reaches the commands; the same press offered to a
    // parent widget finds it present and returns false. A key noted above during an open popup is
    // stopped in the same way.
    return event.type() == QEvent::KeyPress && pressedKeys_.insert(key).second &&
           commands->handleKey(key, QEvent::KeyPress);
  }
  if (!pressedKeys_.erase(key)) return false;
  if (commands->handleKey(key, QEvent::KeyRelease)) return true;
  // The key was erased above, so finding it now means it was pressed again while the command ran.
  if (pressedKeys_.contains(key)) logError(velantor::log_category_app, "Key processing failure");
  return false;
}

bool VelantorApp::notifyMousePress(QObject* receiver, QMouseEvent* event) {
  const QPoint globalPosition = event->globalPosition().toPoint();
  if (auto* edit = qobject_cast<TextEdit*>(focusWidget())) {
    const QWidget* pressed = widgetAt(globalPosition);
    if (pressed && pressed != edit) {
      // Editing ends before the press is delivered, so the pressed widget already acts on the
      // finished text.
      edit->endEditing();
      return QApplication::notify(receiver, event);
    }
  }
  if (receiver->isWidgetType() && qobject_cast<QTreeView*>(receiver->parent())) {
    qDebug() << "Global p" << globalPosition;
    // Presses on a direct child of a tree view, such as its viewport, get a rounded position:
    // (10.6, 4.4) becomes (11, 4).
    QMouseEvent onWholePixels(event->type(), event->position().toPoint(), globalPosition, event->button(),
                              event->buttons(), event->modifiers());
    return QApplication::notify(receiver, &onWholePixels);
  }
  return QApplication::notify(receiver, event);
}

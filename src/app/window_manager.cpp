/*
 * Turns a posted request into a modal box and hands its outcome to the request's callback.
 * `showDialog` goes through `postDialog`, whose timer calls `runDialog`, which has `exec` choose
 * the box by type. `init` must have run before a dialog is shown or falls due, since the window
 * and the exit flag are reached through `ui_`.
 */
#include "app/window_manager.h"

#include <QMessageBox>
#include <QTimer>

#include "app/dialogs/confirm_dialog.h"
#include "app/manager_registry.h"
#include "app/ui_manager.h"

namespace {

void run(QMessageBox& box, const std::string& text) {
  box.setTextFormat(Qt::PlainText);  // Messages quote file names and driver output.
  box.setText(QString::fromStdString(text));
  box.exec();
}

WindowResult tell(QWidget* parent, const QString& title, const std::string& text) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  run(box, text);
  return {};
}

WindowResult ask(QWidget* parent, const std::string& question, const std::string& yes, const std::string& no) {
  ConfirmDialog dialog(parent, yes, no);
  run(dialog, question);
  return {.accepted = dialog.isConfirmed()};
}

}  // namespace

void WindowManager::init() { ui_ = getManager<UIManager>(); }

void WindowManager::postDialog(DialogType type, DialogMessage message, DialogCallback callback) {
  // The timer is bound to `timerContext_`, a member, so destroying the manager drops the pending
  // dialogs and the captured `this` is not used afterwards.
  QTimer::singleShot(
      delay, &timerContext_,
      [this, request = DialogRequest{type, std::move(message), std::move(callback)}] { runDialog(request); });
}

void WindowManager::showDialog(DialogType type, DialogCallback callback) {
  if (ui_->mainWindow()) postDialog(type, {}, std::move(callback));
}

void WindowManager::runDialog(const DialogRequest& request) {
  if (ui_->exitRequested()) return;
  keyProcessingEnabled = false;
  ++openDialogs_;
  const WindowResult result = exec(request);
  --openDialogs_;
  // The exit can be requested while the box runs its event loop. The keys then stay off and the
  // callback is not called.
  if (ui_->exitRequested()) return;
  // When a second box closes on top of a first, the count falls from 2 to 1 and the keys stay off
  // until the first closes too.
  keyProcessingEnabled = openDialogs_ == 0;
  if (request.callback) request.callback(result);
}

WindowResult WindowManager::exec(const DialogRequest& request) const {
  QWidget* parent = ui_->mainWidget();
  const auto& [text, entry] = request.message;
  switch (request.type) {
    case DialogType::InfoBox: return tell(parent, {}, text);
    case DialogType::ConfirmDeletePreset: return ask(parent, "Do you want to delete the selected preset?", {}, {});
    case DialogType::PresetInfo:
      // Without a main window or an entry, the callback still runs, with a default result.
      return ui_->mainWindow() && entry ? ui_->mainWindow()->runPresetInfoDialog(*entry) : WindowResult();
    case DialogType::ErrorBox: return tell(parent, "Velantor Error", text);
    case DialogType::UpdateQuestion: return ask(parent, text, "Update", "Later");
  }
  return {};
}

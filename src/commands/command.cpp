/*
 * Runs a command from a key, a click or a direct call, all of which end in `execute`. Keys pass
 * the filters of `handleKey`, and clicks depend on the active flag. `setFlags` passes the enabled
 * flag on to the bound controls, while `addWidget` and `addAction` apply the current one to a new
 * control.
 */
#include "commands/command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "commands/controls.h"

void Command::execute() {
  // Directly connected slots run before the command's own work.
  emit act();
  run();
}

// Does not look at the active flag; that is left to the caller.
bool Command::handleKey(int key, int eventType) {
  if (eventType != description_.trigger || !description_.keys.contains(key)) return false;

  const bool inLineEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
  if (description_.focus == CommandDescription::notInLineEdit && inLineEdit) return false;
  // A release skips both checks, so it also runs an `onlyInLineEdit` command when no line edit has
  // the focus.
  if (eventType == QEvent::KeyPress) {
    if (description_.focus == CommandDescription::onlyInLineEdit && !inLineEdit) return false;
    if (description_.modifiers != heldModifiers) return false;
  }
  execute();
  return true;
}

void Command::setFlags(CommandFlags flags) {
  flags_ = flags;
  // A `QPointer` turns null when its control is destroyed; this keeps such entries from piling up.
  std::erase(widgets_, nullptr);
  std::erase(actions_, nullptr);
  // Copies, because disabling a widget moves the focus, and whoever hears of that may bind or destroy controls.
  for (QWidget* widget : std::vector(widgets_)) {
    // The copy holds `QPointer`s too, so a control destroyed earlier in the loop reads as null
    // here and is skipped.
    if (auto* editable = dynamic_cast<EditableControl*>(widget)) {
      editable->setEditable(flags_.enabled);
    } else if (widget) {
      widget->setEnabled(flags_.enabled);
    }
  }
  for (QAction* action : std::vector(actions_)) {
    if (action) action->setEnabled(flags_.enabled);
  }
}

void Command::addWidget(QWidget* widget) {
  widget->setEnabled(flags_.enabled);
  widget->setToolTip(QString::fromStdString(description_.tooltip));
  widgets_.emplace_back(widget);
  connectClick(widget);
}

void Command::connectClick(QWidget* widget) {
  // A control may outlive the command, hence the `QPointer`. The active flag is read at the click,
  // not at the binding.
  const auto executeIfActive = [command = QPointer(this)] {
    if (command && command->flags_.active) command->execute();
  };
  if (auto* likeable = dynamic_cast<LikeableControl*>(widget)) {
    likeable->connectLike(executeIfActive);
  } else if (qobject_cast<QPushButton*>(widget) || qobject_cast<QCheckBox*>(widget)) {
    auto* button = static_cast<QAbstractButton*>(widget);
    connect(button, &QAbstractButton::clicked, button, executeIfActive);
    if (description_.setButtonText) button->setText(QString::fromStdString(description_.title));
  }
}

// Leaves the click connection in place, so a bound button can still run the command.
void Command::removeWidget(QWidget* widget) { std::erase(widgets_, widget); }

// The action only follows the enabled flag; triggering it is not connected to `execute` here.
void Command::addAction(QAction* action) {
  action->setEnabled(flags_.enabled);
  actions_.emplace_back(action);
}

/*
 * Switches a line edit between a read-only and an editable state. Releasing the mouse or
 * double-clicking unlocks it, and endEditing locks it again when the focus goes or the command
 * asks for it. Texts go out through reportText, while steps have their own signal; QLineEdit's
 * modified flag tells whether a typed text is still unreported.
 */
#include "ui/widgets/text_edit.h"

#include <QDoubleValidator>
#include <QKeyEvent>
#include <algorithm>

#include "app/constants.h"
#include "app/manager_registry.h"
#include "commands/command_manager.h"

namespace {

constexpr double arrow_step = 0.1;

}  // namespace

TextEdit::TextEdit(QWidget* parent) : QLineEdit(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setReadOnly(true);
  getManager<CommandManager>()->addControl(velantor::command_remove_edit_focus, nullptr, this,
                                           &TextEdit::handle_RemoveFocus_Command);
}

// setText clears the modified flag, so a number set here is not reported when the field is left.
void TextEdit::setNumber(float number) { setText(QString::number(number, 'f', 2)); }

void TextEdit::endEditing() {
  showBorder(false);
  deselect();
  selectedByDoubleClick_ = false;
  setReadOnly(true);
}

void TextEdit::handle_RemoveFocus_Command() {
  // Every field registers for this command, so those without the focus must stay out.
  if (!hasFocus()) return;
  reportText();
  endEditing();
}

void TextEdit::focusInEvent(QFocusEvent* event) {
  // Focus from the Tab key or from a window that becomes active is given up at once.
  if (event->reason() != Qt::MouseFocusReason) {
    clearFocus();
    return;
  }
  showBorder(true);
  QLineEdit::focusInEvent(event);
}

void TextEdit::focusOutEvent(QFocusEvent* event) {
  // Reporting a text a second time would add an undo step that undoes nothing.
  if (isModified()) reportText();
  endEditing();
  QLineEdit::focusOutEvent(event);
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly()) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: reportText(); break;
      case Qt::Key_Up: step(arrow_step); break;
      case Qt::Key_Down: step(-arrow_step); break;
      default: break;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TextEdit::mousePressEvent(QMouseEvent* event) {
  // A press on a locked field does not reach QLineEdit; the release that follows unlocks it.
  if (isReadOnly()) {
    showBorder(false);
    return;
  }
  deselect();
  QLineEdit::mousePressEvent(event);
}

void TextEdit::mouseReleaseEvent(QMouseEvent* event) {
  showBorder(true);
  setReadOnly(false);
  QLineEdit::mouseReleaseEvent(event);
}

void TextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first double click selects the whole text. Later ones get QLineEdit's own handling until
  // endEditing resets the flag.
  if (selectedByDoubleClick_) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  selectedByDoubleClick_ = true;
  selectAll();
  setReadOnly(false);
  setFocus(Qt::MouseFocusReason);
}

void TextEdit::showBorder(bool editing) {
  setStyleSheet(editing ? "QLineEdit {border-width: 1px; border-style: solid; border-color: rgb(0, 143, 193);}"
                        : "QLineEdit {border-width: 0px;}");
}

void TextEdit::reportText() {
  // Cleared before the signal, so that a listener that takes the focus away does not cause a
  // second report.
  setModified(false);
  emit textEditedByEnterKey();
}

void TextEdit::step(double by) {
  double number = text().toFloat() + by;
  if (const auto* range = qobject_cast<const QDoubleValidator*>(validator())) {
    // With an upper bound of 1, a step up from 0.95 gives 1.00 and not 1.05. Without a
    // QDoubleValidator the number has no bounds.
    number = std::clamp(number, range->bottom(), range->top());
  }
  setNumber(static_cast<float>(number));
  emit textEditedByArrowKeys();
}

/*
 * Styles the list's window just before it opens, shortens a long text while painting, and filters
 * repeated keys and the wheel before QComboBox can act on them.
 */
#include "ui/widgets/styled_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStylePainter>
#include <QWheelEvent>

void StyledComboBox::showPopup() {
  QWidget* popup = view()->window();
  // Comes before the base call shows the list, since setWindowFlags hides a widget.
  popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  // The edge sets the list off from the window, which has the same colour.
  popup->setStyleSheet(
      "QWidget {background-color: rgb(34, 34, 34); border-radius: 5px;}"
      "QComboBoxPrivateContainer {border: 1px solid rgb(80, 80, 80); border-radius: 0px;}");
  // 0, the initial value, leaves the width to Qt.
  if (popupWidth_ > 0) popup->setFixedWidth(popupWidth_);
  QComboBox::showPopup();
}

void StyledComboBox::paintEvent(QPaintEvent*) {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // Changes just the copy in the style option; currentText() keeps the full text.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());

  QStylePainter painter(this);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void StyledComboBox::keyPressEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) QComboBox::keyPressEvent(event);
}

// An ignored wheel event goes on to the parent widget.
void StyledComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

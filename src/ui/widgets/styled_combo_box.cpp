#include "ui/widgets/styled_combo_box.h"

#include <QAbstractItemView>
#include <QWheelEvent>

void StyledComboBox::showPopup() {
  QWidget* popup = view()->window();
  popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  popup->setStyleSheet("QWidget {background-color: rgb(34, 34, 34); border-radius: 5px;}");
  if (popupWidth_ > 0) popup->setFixedWidth(popupWidth_);
  QComboBox::showPopup();
}

void StyledComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

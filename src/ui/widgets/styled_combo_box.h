#pragma once

#include <QComboBox>

/// A combo box with a dark, frameless list.
class StyledComboBox : public QComboBox {
 public:
  /// Makes the opened list this wide, whatever the width of the box.
  void fixPopupWidth(int width = 275) { popupWidth_ = width; }
  void showPopup() override;

 protected:
  /// Ends a text that is too long for the box with an ellipsis.
  void paintEvent(QPaintEvent*) override;
  /// A key that is held down has gone to a command, such as Space for the unedited picture. Its repeats must not open
  /// or step the box that happens to have the focus.
  void keyPressEvent(QKeyEvent* event) override;
  /// Leaves the wheel to the column that holds the box, so that scrolling past it changes no choice.
  void wheelEvent(QWheelEvent* event) override;

 private:
  int popupWidth_ = 0;
};

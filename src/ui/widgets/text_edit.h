#pragma once

#include <QLineEdit>

/// A numeric text field that is read-only until it is clicked, and that the Up and Down keys step.
class TextEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextEdit(QWidget* parent = nullptr);

  void setNumber(float number);
  /// Makes the field read-only again. The focus stays where it is.
  void endEditing();

 signals:
  void textEditedByArrowKeys();
  /// Also emitted when the field is left with a text that it has not reported yet.
  void textEditedByEnterKey();

 public slots:
  void handle_RemoveFocus_Command();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void showBorder(bool editing);
  void reportText();
  void step(double by);

  bool selectedByDoubleClick_ = false;
};

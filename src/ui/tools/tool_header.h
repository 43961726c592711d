#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

/// Where a tool stands in its column, which decides the corners that are rounded.
enum class ToolKind { top, middle, bottom, single };

/// The line above a tool's body: an arrow, the title, a reset button and the on/off box.
class ToolHeader : public QWidget {
  Q_OBJECT

 public:
  ToolHeader(const QString& title, ToolKind kind);

  void setExpanded(bool expanded);
  /// Styles one more picture button as `styleClass` and places it at `x`.
  void place(QWidget* button, const QString& styleClass, int x);

  QLabel* const arrowLabel;
  QLabel* const titleLabel;
  QPushButton* const resetButton;
  QCheckBox* const onOffCheckBox;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ToolKind kind_;
};

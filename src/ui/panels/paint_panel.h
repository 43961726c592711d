#pragma once

#include <QWidget>

/// A plain container in the colour of the main window.
class PaintPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PaintPanel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

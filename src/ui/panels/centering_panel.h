#pragma once

#include <QWidget>

/// Keeps one child, at its own size, in its middle.
class CenteringPanel final : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  void setWidget(QWidget* child);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* child_ = nullptr;
};

#pragma once

#include <QWidget>

/// The right-hand column of the main window: the tools, one below the other, scrolled with the wheel.
class ToolsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ToolsPanel(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* scrollArea_;
};

#pragma once

#include <QWidget>

class QComboBox;

/// The preferences page. Every choice on it takes effect and is saved at once.
class SettingsPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPanel(QWidget* parent);

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  QWidget* addRow(int height);

  QComboBox* deviceCombo_;
};

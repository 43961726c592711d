#pragma once

#include <QMessageBox>
#include <string>

/// A question with two buttons.
class ConfirmDialog final : public QMessageBox {
 public:
  /// Empty texts stand for "Yes" and "No".
  explicit ConfirmDialog(QWidget* parent, const std::string& yesText = {}, const std::string& noText = {});

  /// True only after the yes button itself was pressed.
  bool isConfirmed() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* yesButton_;
};

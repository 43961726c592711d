#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class StyledComboBox;
struct PresetEntry;

/// Asks for the name and the author of a new preset, and whether it takes the place of one of the user's own.
class PresetInfoDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The entry must outlive the dialog, which writes its caption and creator when it is accepted.
  explicit PresetInfoDialog(PresetEntry& entry);

  /// The path of the preset to replace, or empty. The caller deletes it, once the new one is saved.
  std::string rewrittenPreset() const;
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* addField(const QString& label, int row);
  QPushButton* addButton(const QString& text, int x);
  void listOwnPresets();
  std::string chosenPath() const;
  void fillFields();
  void enableControls();

  PresetEntry& entry_;
  QLineEdit* name_;
  QLineEdit* author_;
  QCheckBox* rewrite_;
  StyledComboBox* presets_;
  QPushButton* add_ = nullptr;
};

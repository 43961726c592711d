#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QPushButton;

struct ButtonRowSwitchItem {
  std::string key;
  std::string title;
  QPushButton* button = nullptr;  ///< Set by the switch.
};

/// A row of buttons of which at most one is selected.
class ButtonRowSwitch : public QWidget {
  Q_OBJECT

 public:
  ButtonRowSwitch(std::vector<ButtonRowSwitchItem> items, int buttonWidth, const std::string& selectedKey,
                  QWidget* parent = nullptr);

  /// An unknown key selects none. Emits nothing.
  void setSelected(const std::string& key);
  /// Null for an unknown key.
  QPushButton* buttonForKey(const std::string& key) const;

 signals:
  /// Follows every press, also one on the selected button.
  void valueChanged();

 private:
  std::vector<ButtonRowSwitchItem> items_;
};

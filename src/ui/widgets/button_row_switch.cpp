/*
 * Lays the buttons side by side in a widget of fixed size and shows the selection through their
 * style sheets alone, as no member records the selected key. A press restyles the row before
 * valueChanged goes out.
 */
#include "ui/widgets/button_row_switch.h"

#include <QPushButton>

#include "base/search.h"
#include "ui/style/effects.h"
#include "ui/style/style_sheets.h"

namespace {

constexpr int button_height = 30;
constexpr int shadow_margin = 4;

}  // namespace

ButtonRowSwitch::ButtonRowSwitch(std::vector<ButtonRowSwitchItem> items, int buttonWidth,
                                 const std::string& selectedKey, QWidget* parent)
    : QWidget(parent), items_(std::move(items)) {
  int x = shadow_margin;
  for (ButtonRowSwitchItem& item : items_) {
    item.button = new QPushButton(QString::fromStdString(item.title), this);
    item.button->setFixedSize(buttonWidth, button_height);
    item.button->move(x, shadow_margin);
    addDropShadow(item.button);
    // The key is captured by copy, so the handler does not depend on the loop's reference.
    connect(item.button, &QPushButton::pressed, this, [this, key = item.key] {
      setSelected(key);
      emit valueChanged();
    });
    x += buttonWidth;
  }
  // The margin leaves room for the shadows: three buttons of 80 make 248 x 38.
  setFixedSize(x + shadow_margin, button_height + 2 * shadow_margin);
  setSelected(selectedKey);
}

void ButtonRowSwitch::setSelected(const std::string& key) {
  for (const ButtonRowSwitchItem& item : items_) {
    // Compares addresses, so the items must be visited by reference. A single item counts as
    // "Left".
    const char* place = &item == &items_.front() ? "Left" : &item == &items_.back() ? "Right" : "Middle";
    applyStyleSheet(item.button, QString("rowButtonsSelector") + place + (item.key == key ? "On" : "Off"));
  }
}

QPushButton* ButtonRowSwitch::buttonForKey(const std::string& key) const {
  const auto* item = velantor::find_by(items_, key, &ButtonRowSwitchItem::key);
  return item ? item->button : nullptr;
}

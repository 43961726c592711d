/*
 * Each published UI state picks the page; a key without a page leaves the panel visible but blank,
 * as only an empty key hides it.
 */
#include "ui/panels/keyed_panel.h"

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "ui/style/style_sheets.h"

KeyedPanel::KeyedPanel(std::string UIState::*key, QWidget* parent) : QWidget(parent) {
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this, key](const UIState& state) {
    pages_.show(state.*key);
    setVisible(!(state.*key).empty());
  });
}

void KeyedPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

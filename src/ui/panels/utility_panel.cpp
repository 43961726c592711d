#include "ui/panels/utility_panel.h"

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "ui/style/style_sheets.h"
#include "ui/views/histogram_inspector.h"

UtilityPanel::UtilityPanel(QWidget* parent) : QWidget(parent) {
  pages_.add(velantor::utility_panel_histogram, new HistogramInspector(this));
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState& state) {
    pages_.show(state.utilityPanel);
    setVisible(state.utilityPanel != velantor::utility_panel_none);
  });
}

void UtilityPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

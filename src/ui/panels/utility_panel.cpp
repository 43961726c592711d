/*
 * Registers the histogram as the strip's one page; `KeyedPanel` does the rest.
 */
#include "ui/panels/utility_panel.h"

#include "app/ui_state.h"
#include "ui/views/histogram_inspector.h"

UtilityPanel::UtilityPanel(QWidget* parent) : KeyedPanel(&UIState::utilityPanel, parent) {
  addPage(velantor::utility_panel_histogram, new HistogramInspector(this));
}

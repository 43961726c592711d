/*
 * Switches the centre of the window between the preview and the settings page. A published UI
 * state selects the page by its `clientPanel` key, and a key without a page falls back to the
 * preview. Each state record from the render queue leads back to the preview too, so an edit
 * closes the settings.
 */
#include "ui/panels/client_panel.h"

#include <QHBoxLayout>

#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"
#include "ui/panels/centering_panel.h"
#include "ui/panels/preview_panel.h"
#include "ui/panels/settings_panel.h"

ClientPanel::ClientPanel(QWidget* parent) : QWidget(parent) {
  setLayout(new QHBoxLayout);
  layout()->setContentsMargins({});

  auto* preview = new PreviewPanel(this);
  addPage(velantor::client_panel_preview, preview);
  auto* settings = new CenteringPanel(this);
  settings->setWidget(new SettingsPanel(settings));
  addPage(velantor::client_panel_settings, settings);

  const auto ui = getManager<UIManager>();
  uiStates_ = ui->uiStateObservable().subscribe([this](const UIState& state) {
    if (pages_.show(state.clientPanel)) return;
    logError(velantor::log_category_ui, "Client panel not selected with key", state.clientPanel);
    returnToPreview();
  });
  edits_ = getManager<RenderQueueManager>()->getStateObservable().subscribe([this, ui, preview](const StateRecord&) {
    if (ui->uiState().clientPanel == velantor::client_panel_preview && !preview->isVisible()) {
      logWarning(velantor::log_category_ui, "Preview selected but not visible");
    }
    returnToPreview();
  });
}

void ClientPanel::addPage(const std::string& key, QWidget* page) {
  layout()->addWidget(page);
  page->hide();
  pages_.add(key, page);
}

void ClientPanel::returnToPreview() {
  // Nothing is published here, since one caller is itself running inside the delivery of a UI
  // state. The page is switched directly instead.
  getManager<UIManager>()->uiState().clientPanel = velantor::client_panel_preview;
  pages_.show(velantor::client_panel_preview);
}

/*
 * Keeps the image views in step with the render method in the UI state. Published states reach
 * `rebuildViews` through the event loop, and a change of method deletes the old views and builds
 * new ones. The rebuild ends by publishing the state again.
 */
#include "ui/panels/preview_panel.h"

#include <QHBoxLayout>

#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "ui/views/gl_image_view.h"
#include "ui/views/qt_image_view.h"
#include "ui/views/rgba_buffer_image_preview.h"

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent), noPicture_(new QLabel(this)) {
  setLayout(new QHBoxLayout);
  noPicture_->setObjectName("noPicture");
  noPicture_->setAlignment(Qt::AlignCenter);
  noPicture_->setWordWrap(true);
  noPicture_->hide();
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState& state) {
    // Queued, so that no view is deleted or created in the middle of a publication. The method is
    // copied, because the state may have changed by the time the call runs.
    QMetaObject::invokeMethod(
        this, [this, method = state.previewRender] { rebuildViews(method); }, Qt::QueuedConnection);
  });
}

void PreviewPanel::rebuildViews(const std::string& method) {
  using velantor::log_category_ui;
  const auto ui = getManager<UIManager>();
  // A state that arrives before the end of start-up is dropped and not remembered, so a later
  // publication has to bring the views.
  if (!ui->startupDone() || method == renderMethod_) return;
  logInfo(log_category_ui, "Image Preview creating, wh/visible/active:", width(), height(), isVisible(),
          isActiveWindow());
  logInfo(log_category_ui, "Image Preview creating with method:", method);
  // Set before the publication below, which queues another call with the same method; the check
  // above then ends that call.
  renderMethod_ = method;

  qDeleteAll(findChildren<ImagePreview*>());
  const bool both = method == velantor::preview_render_both;
  if (both || method == velantor::preview_render_hardware) {
    logInfo(log_category_ui, "Image Preview creating GLImageView");
    layout()->addWidget(new RgbaBufferImagePreview(new GLImageView));
  }
  if (both || method == velantor::preview_render_native) {
    logInfo(log_category_ui, "Image Preview creating QtImageView");
    layout()->addWidget(new RgbaBufferImagePreview(new QtImageView));
  }
  noPicture_->raise();
  ui->publishUIState();  // The new previews have missed every publication so far.
}

void PreviewPanel::showNoPicture(const QString& words) {
  noPicture_->setText(words);
  noPicture_->setGeometry(rect());
  noPicture_->raise();
  noPicture_->show();
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  noPicture_->setGeometry(rect());
}

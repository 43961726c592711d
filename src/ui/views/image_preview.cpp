/*
 * Turns each notice from the UI state and from the preview stream into a queued updateImage, so
 * the override runs later from the event loop, not inside the publisher.
 */
#include "ui/views/image_preview.h"

#include "app/manager_registry.h"
#include "app/render/render_manager.h"
#include "app/ui_manager.h"

ImagePreview::ImagePreview(QWidget* parent) : QWidget(parent) {
  const auto updateLater = [this](const auto&) {
    QMetaObject::invokeMethod(this, &ImagePreview::updateImage, Qt::QueuedConnection);
  };
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe(updateLater);
  renders_ = getManager<RenderManager>()->previewStream().subscribe(updateLater);
}

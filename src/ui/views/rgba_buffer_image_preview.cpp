/*
 * Chooses between the input and the output of the render for the view, and keeps the zoom and
 * offset that it passes on. Zoom modes arrive from the UI state through a subscription; zooms made
 * with the mouse are applied here first and then published, marked with zoomChanged so that the
 * subscription does not apply them again.
 */
#include "ui/views/rgba_buffer_image_preview.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <algorithm>

#include "app/integrity_manager.h"
#include "app/manager_registry.h"
#include "app/render/render_manager.h"
#include "app/ui_manager.h"
#include "ui/views/image_view_interface.h"

namespace {

constexpr double wheel_angle_per_zoom = 2000;
constexpr float least_zoom = 0.25f;
constexpr float most_magnification = 5;

/// Tells the toolbar of a zoom that was set in the view.
void reportZoomMode(ZoomMode mode) {
  const auto ui = getManager<UIManager>();
  UIState& state = ui->uiState();
  // The wheel reports Free at each turn, so a mode that is Free already is not published again.
  if (mode == ZoomMode::Free && state.zoomMode == mode) return;
  state.zoomMode = mode;
  state.zoomChanged = true;
  ui->publishUIState();
}

}  // namespace

RgbaBufferImagePreview::RgbaBufferImagePreview(ImageViewInterface* view, QWidget* parent)
    : ImagePreview(parent), view_(view) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(view->widget());

  zoomModes_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState& state) {
    if (!state.zoomChanged) applyZoomMode(state.zoomMode);
  });
}

void RgbaBufferImagePreview::updateImage() {
  const auto render = getManager<RenderManager>();
  // Until both managers are ready, the view keeps the picture it has.
  if (!getManager<IntegrityManager>()->readyOrResolve() || !render->isReady()) return;
  imageSize_ = render->inputImage().size();

  const UIState& state = getManager<UIManager>()->uiState();
  const QImage image = state.showPreview && !state.previewOriginal ? render->outputImage() : render->inputImage();
  if (!image.isNull()) view_->setImage(image);
}

float RgbaBufferImagePreview::pixelZoom() const {
  if (imageSize_.isEmpty() || size().isEmpty()) return fit_zoom;
  // 6000 x 4000 in 1000 x 800 at ratio 2 gives max(6, 5) / 2 = 3. The check above keeps empty
  // sizes out of the divisions.
  return std::max(1.0 * imageSize_.width() / width(), 1.0 * imageSize_.height() / height()) / devicePixelRatioF();
}

// Free changes nothing, and ActualPixels keeps the offset; Fit also centres the picture again.
void RgbaBufferImagePreview::applyZoomMode(ZoomMode mode) {
  if (mode == ZoomMode::Fit) {
    setZoom(fit_zoom);
    setOffset({});
  } else if (mode == ZoomMode::ActualPixels) {
    setZoom(pixelZoom());
  }
}

void RgbaBufferImagePreview::setZoom(float zoom) {
  zoom_ = zoom;
  view_->setZoom(zoom);
}

void RgbaBufferImagePreview::setOffset(QPointF offset) {
  offset_ = offset;
  view_->setOffset(offset);
}

void RgbaBufferImagePreview::resizeEvent(QResizeEvent*) {
  // Fit needs no new zoom here, since 1 is relative to the view, but the zoom for actual pixels
  // depends on the widget's size.
  if (getManager<UIManager>()->uiState().zoomMode == ZoomMode::ActualPixels) setZoom(pixelZoom());
}

// Pressed at (100, 80) with the offset (10, 0), the grip is (90, 80); a move to (130, 80) then
// sets the offset (40, 0).
void RgbaBufferImagePreview::mousePressEvent(QMouseEvent* event) { grip_ = event->position() - offset_; }

void RgbaBufferImagePreview::mouseMoveEvent(QMouseEvent* event) {
  if (grip_) setOffset(event->position() - *grip_);
}

void RgbaBufferImagePreview::mouseReleaseEvent(QMouseEvent*) { grip_.reset(); }

void RgbaBufferImagePreview::mouseDoubleClickEvent(QMouseEvent*) {
  grip_.reset();
  // Read before applyZoomMode changes zoom_, because the report depends on the old zoom too.
  const bool fitted = zoom_ == fit_zoom;
  applyZoomMode(fitted ? ZoomMode::ActualPixels : ZoomMode::Fit);
  reportZoomMode(fitted ? ZoomMode::Free : ZoomMode::Fit);
}

void RgbaBufferImagePreview::wheelEvent(QWheelEvent* event) {
  const float wanted = zoom_ + event->angleDelta().y() / wheel_angle_per_zoom;
  // The upper bound is applied last and wins where it is the smaller one: 40 x 30 in a 1600 x 1200
  // view at ratio 1 allows 5 * 0.025 = 0.125, below least_zoom. std::clamp would not permit such
  // bounds.
  setZoom(std::min(std::max(wanted, least_zoom), most_magnification * pixelZoom()));
  reportZoomMode(ZoomMode::Free);
}

#pragma once

#include <optional>

#include "app/ui_state.h"
#include "ui/views/image_preview.h"

class ImageViewInterface;

/// Hands the rendered or the unedited picture to a view, and turns the mouse into panning and zooming.
class RgbaBufferImagePreview final : public ImagePreview {
  Q_OBJECT

 public:
  /// The view becomes a child of the preview.
  explicit RgbaBufferImagePreview(ImageViewInterface* view, QWidget* parent = nullptr);

 protected:
  void updateImage() override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  static constexpr float fit_zoom = 1;

  /// The zoom at which one pixel of the picture covers one of the screen.
  float pixelZoom() const;
  void applyZoomMode(ZoomMode mode);
  void setZoom(float zoom);
  void setOffset(QPointF offset);

  ImageViewInterface* view_;
  QSize imageSize_;
  float zoom_ = fit_zoom;
  QPointF offset_;
  std::optional<QPointF> grip_;  ///< During a drag, the mouse position less the offset.
  velantor::Subscription zoomModes_;
};

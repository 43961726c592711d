#pragma once

#include <QWidget>

#include "ui/views/image_pyramid.h"
#include "ui/views/image_view_interface.h"

/// Paints the picture with `QPainter`, a little less saturated than it is. Only what is on the screen is converted.
class QtImageView final : public QWidget, public ImageViewInterface {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  QWidget* widget() override { return this; }
  void setImage(const QImage& image) override;
  void setZoom(float zoom) override;
  void setOffset(QPointF offset) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize zoomedSize() const;
  /// Where the picture lies, in device pixels.
  QRect target() const;

  ImagePyramid pyramid_;
  float zoom_ = 1;
  QPointF offset_;
};

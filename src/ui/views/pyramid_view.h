#pragma once

#include <QPointF>

#include "ui/views/image_pyramid.h"
#include "ui/views/image_view_interface.h"

/// A `Widget` that keeps a picture with its zoom and offset, and leaves only the painting to its subclass.
template <class Widget>
class PyramidView : public Widget, public ImageViewInterface {
 public:
  using Widget::Widget;

  QWidget* widget() override { return this; }

  void setImage(const QImage& image) override {
    if (image.cacheKey() == pyramid_.image().cacheKey()) return;
    pyramid_ = ImagePyramid(image);
    this->update();
  }

  void setZoom(float zoom) override {
    zoom_ = zoom;
    this->update();
  }

  void setOffset(QPointF offset) override {
    offset_ = offset;
    this->update();
  }

 protected:
  ImagePyramid pyramid_;
  float zoom_ = 1;
  QPointF offset_;
};

#pragma once

#include <QImage>
#include <QPointF>

class QWidget;

/// A widget that puts a picture on the screen.
class ImageViewInterface {
 public:
  virtual ~ImageViewInterface() = default;

  virtual QWidget* widget() = 0;
  /// Takes a share of an RGB888 picture, not a copy. Handing over the one that is shown costs nothing.
  virtual void setImage(const QImage& image) = 0;
  /// At 1 the picture fits into the view; it grows about the view's centre.
  virtual void setZoom(float zoom) = 0;
  /// In device-independent pixels, to the right and down.
  virtual void setOffset(QPointF offset) = 0;
};

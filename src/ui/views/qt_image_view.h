#pragma once

#include <QWidget>

#include "ui/views/pyramid_view.h"

/// Paints the picture with `QPainter`, a little less saturated than it is. Only what is on the screen is converted.
class QtImageView final : public PyramidView<QWidget> {
  Q_OBJECT

 public:
  using PyramidView::PyramidView;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize zoomedSize() const;
  /// Where the picture lies, in device pixels.
  QRect target() const;
};

#pragma once

#include <QImage>
#include <vector>

/// An RGB888 picture and its halvings, which are made when they are first needed. Reading from the right one keeps
/// fine detail and grain from aliasing, and makes the cost of a repaint follow the screen's size, not the picture's.
class ImagePyramid {
 public:
  explicit ImagePyramid(QImage image = {}) : levels_{std::move(image)} {}

  const QImage& image() const { return levels_.front(); }

  /// The smallest level that has no fewer pixels than the picture has at that size.
  const QImage& levelFor(QSizeF size) { return levels_[indexFor(size)]; }

  /// The part `window` of a surface on which the picture covers `target`, interpolated linearly.
  QImage resample(const QRectF& target, const QRect& window);

 private:
  int indexFor(QSizeF size);

  std::vector<QImage> levels_;
};

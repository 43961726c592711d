#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <random>

// Photographs for the tests to open, in RGB888 as the editor keeps them.

inline QImage generatePicture(QSize size, const std::function<QRgb(int x, int y)>& pixel) {
  QImage picture(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, pixel(x, y));
  }
  return picture;
}

inline QImage flatPicture(QSize size, QColor color) {
  QImage picture(size, QImage::Format_RGB888);
  picture.fill(color);
  return picture;
}

/// The same at every call.
inline QImage noisePicture(QSize size) {
  std::mt19937 random(1);
  return generatePicture(size, [&](int, int) { return static_cast<QRgb>(random()); });
}

/*
 * Paints the part of the picture that a repaint asks for. The picture is fitted to the view,
 * zoomed and shifted, then placed in device pixels; the exposed piece is resampled from the
 * pyramid, desaturated and drawn. The geometry divides by the picture's sides, so paintEvent
 * returns on a null picture before it asks for the target.
 */
#include "ui/views/qt_image_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "base/parallel.h"

namespace {

constexpr int kept_saturation_percent = 73;

/// L + 0.73 (c - L) for each channel c, truncated, where L lies midway between the largest and the smallest channel.
QRgb hslDesaturate(int red, int green, int blue) {
  // Twice the lightness keeps the sum whole. For (200, 100, 50) it is 250, and red becomes (146 *
  // 200 + 27 * 250) / 200 = 179.
  const int twiceLightness = std::max({red, green, blue}) + std::min({red, green, blue});
  const auto channel = [&](int value) {
    return (2 * kept_saturation_percent * value + (100 - kept_saturation_percent) * twiceLightness) / 200;
  };
  return qRgb(channel(red), channel(green), channel(blue));
}

QImage desaturated(const QImage& image) {
  QImage result(image.size(), QImage::Format_RGB32);
  // Taken once before the bands start, because the non-const bits() may detach the image, which
  // must not happen in several threads.
  uchar* const bits = result.bits();
  const int width = result.width();
  velantor::for_row_bands(width, result.height(), [&](std::size_t first, std::size_t end) {
    for (std::size_t y = first; y < end; ++y) {
      const uchar* from = image.constScanLine(y);
      auto* to = reinterpret_cast<QRgb*>(bits + y * result.bytesPerLine());
      for (int x = 0; x < width; ++x, from += 3) to[x] = hslDesaturate(from[0], from[1], from[2]);
    }
  });
  return result;
}

}  // namespace

QSize QtImageView::zoomedSize() const {
  const float aspect = static_cast<float>(pyramid_.image().width()) / pyramid_.image().height();
  // A view wider than the picture is bounded by its height, any other by its width: 3000 x 2000 in
  // 800 x 600 at zoom 1 gives 800 x 533.
  if (static_cast<float>(width()) / height() > aspect) {
    const int zoomedHeight = height() * zoom_;
    return {static_cast<int>(zoomedHeight * aspect), zoomedHeight};
  }
  const int zoomedWidth = width() * zoom_;
  return {zoomedWidth, static_cast<int>(zoomedWidth / aspect)};
}

QRect QtImageView::target() const {
  const double ratio = devicePixelRatioF();
  const QSize size = zoomedSize();
  const QPointF corner = offset_ + QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);

  // At one to one the truncated size can be a pixel short, and stretching by that pixel would blur the grain in bands.
  const QSize actual = pyramid_.image().size();
  const double fitScale = std::min(1.0 * width() / actual.width(), 1.0 * height() / actual.height());
  // For 6000 x 4000 in a 1200 x 800 view at ratio 2, zoom 2.5 gives 0.2 * 2.5 * 2 = 1. The fuzzy
  // comparison absorbs the rounding of the float zoom.
  const bool oneToOne = qFuzzyCompare(static_cast<float>(fitScale * zoom_ * ratio), 1.f);
  return {(corner * ratio).toPoint(), oneToOne ? actual : size * ratio};
}

void QtImageView::paintEvent(QPaintEvent* event) {
  if (pyramid_.image().isNull()) return;
  const double ratio = devicePixelRatioF();
  const QRect picture = target();
  const QRect window = picture & QTransform::fromScale(ratio, ratio).mapRect(QRectF(event->rect())).toAlignedRect();
  if (window.isEmpty()) return;

  QImage frame = desaturated(pyramid_.resample(picture, window));
  frame.setDevicePixelRatio(ratio);
  // The painter counts in device-independent pixels, so the corner is divided by the ratio that
  // the frame carries.
  QPainter(this).drawImage(QPointF(window.topLeft()) / ratio, frame);
}

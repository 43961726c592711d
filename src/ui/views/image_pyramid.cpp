#include "ui/views/image_pyramid.h"

#include <opencv2/imgproc.hpp>

namespace {

/// Shares the pixels. Only a picture that nobody else holds may be written through it.
cv::Mat asMat(const QImage& image, const QRect& part) {
  const cv::Mat whole(image.height(), image.width(), CV_8UC3, const_cast<uchar*>(image.constBits()),
                      image.bytesPerLine());
  return whole(cv::Rect(part.x(), part.y(), part.width(), part.height()));
}

/// Drops an odd last row or column, so that each pixel is the mean of exactly four.
QImage halved(const QImage& image) {
  QImage half(image.width() / 2, image.height() / 2, QImage::Format_RGB888);
  if (half.isNull()) return half;
  cv::Mat destination = asMat(half, half.rect());
  cv::resize(asMat(image, QRect({}, half.size() * 2)), destination, destination.size(), 0, 0, cv::INTER_AREA);
  return half;
}

}  // namespace

int ImagePyramid::indexFor(QSizeF size) {
  for (std::size_t index = 0;; ++index) {
    const QImage& level = levels_[index];
    const QSize next(level.width() / 2, level.height() / 2);
    if (next.width() < size.width() || next.height() < size.height()) return index;
    if (index + 1 == levels_.size()) {
      QImage half = halved(level);
      if (half.isNull()) return index;
      levels_.push_back(std::move(half));
    }
  }
}

QImage ImagePyramid::resample(const QRectF& target, const QRect& window) {
  QImage result(window.size(), QImage::Format_RGB888);
  if (result.isNull()) return result;

  const int index = indexFor(target.size());
  const QImage& level = levels_[index];
  const double stepX = image().width() / target.width() / (1 << index);
  const double stepY = image().height() / target.height() / (1 << index);
  const QRectF seen((window.x() - target.x()) * stepX, (window.y() - target.y()) * stepY, window.width() * stepX,
                    window.height() * stepY);

  // OpenCV warps no picture with a side beyond 32767 pixels, so it gets only the part that is read.
  const QRect part = seen.toAlignedRect().adjusted(-2, -2, 2, 2) & level.rect();
  const QPointF firstCenter = seen.topLeft() - part.topLeft() + QPointF(stepX - 1, stepY - 1) / 2;
  const cv::Matx23d toSource(stepX, 0, firstCenter.x(), 0, stepY, firstCenter.y());
  cv::Mat destination = asMat(result, result.rect());
  cv::warpAffine(asMat(level, part), destination, toSource, destination.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                 cv::BORDER_REPLICATE);
  return result;
}

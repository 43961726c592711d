#include "processor/crop.h"

#include <algorithm>

namespace velantor {

QImage cropAndResizeImage(const QImage& image, std::size_t width, std::size_t height) {
  if (image.isNull() || width == 0 || height == 0) return {};
  const QSize wanted(static_cast<int>(width), static_cast<int>(height));
  const float scale = std::max(static_cast<float>(width) / image.width(), static_cast<float>(height) / image.height());
  // A thin strip, enlarged whole, would take gigabytes; only its middle is needed, with a pixel to spare at each end.
  const auto middle = [&](int side, int wanted_side) {
    return side - 2 * std::max(0, (side - static_cast<int>(wanted_side / scale)) / 2 - 2);
  };
  const QImage source =
      scale > 1 ? centerCropImage(image, middle(image.width(), wanted.width()), middle(image.height(), wanted.height()))
                : image;
  // Truncation can leave the scaled picture a pixel short of what is cut from it.
  const QSize cover =
      QSize(static_cast<int>(source.width() * scale), static_cast<int>(source.height() * scale)).expandedTo(wanted);
  return centerCropImage(source.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), width, height);
}

QImage centerCropImage(const QImage& image, std::size_t width, std::size_t height) {
  const QSize size(static_cast<int>(width), static_cast<int>(height));
  if (size.isEmpty()) return {};
  const QPoint corner((image.width() - size.width()) / 2, (image.height() - size.height()) / 2);
  return image.copy(QRect(corner, size)).convertToFormat(QImage::Format_RGB888);
}

}  // namespace velantor

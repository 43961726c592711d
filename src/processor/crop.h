#pragma once

#include <QImage>
#include <cstddef>

namespace velantor {

/// The picture scaled to cover `width` x `height` and cut to that size about its centre, as RGB888.
QImage cropAndResizeImage(const QImage& image, std::size_t width, std::size_t height);

/// The centred rectangle of that size, as RGB888; black where it lies outside the picture.
QImage centerCropImage(const QImage& image, std::size_t width, std::size_t height);

}  // namespace velantor

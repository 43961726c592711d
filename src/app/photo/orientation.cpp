/*
 * Maps Exif orientation numbers to Qt's flags, and applies or undoes them on pixels.
 */
#include "app/photo/orientation.h"

#include <QTransform>
#include <array>

namespace {

QImage mirrored(const QImage& image, Orientation orientation) {
  return image.mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                        orientation.testFlag(QImageIOHandler::TransformationFlip));
}

// Exif values 5 to 8 carry this flag and swap width and height; Rotate270 is mirror, flip and this
// turn together.
QImage turned(const QImage& image, Orientation orientation, int degrees) {
  if (!orientation.testFlag(QImageIOHandler::TransformationRotate90)) return image;
  return image.transformed(QTransform().rotate(degrees));
}

}  // namespace

Orientation orientationFromExif(long value) {
  using enum QImageIOHandler::Transformation;
  constexpr std::array by_value{TransformationNone,
                                TransformationMirror,
                                TransformationRotate180,
                                TransformationFlip,
                                TransformationFlipAndRotate90,
                                TransformationRotate90,
                                TransformationMirrorAndRotate90,
                                TransformationRotate270};
  // 6 takes by_value[5], a quarter turn; 0 and 9 give none.
  return value >= 1 && value <= std::ssize(by_value) ? by_value[value - 1] : TransformationNone;
}

QImage toUpright(const QImage& stored, Orientation orientation) {
  return turned(mirrored(stored, orientation), orientation, 90);
}

// Turns back before mirroring, as the order matters: with MirrorAndRotate90 a stored row A B
// stands upright as B over A, turns back to B A and mirrors to A B.
QImage toStored(const QImage& upright, Orientation orientation) {
  return mirrored(turned(upright, orientation, -90), orientation);
}

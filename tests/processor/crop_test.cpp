/*
 * Checks that cropping and resizing fill the whole target, keep the middle of the picture and pad
 * with black where the target is larger.
 */
#include "processor/crop.h"

#include <gtest/gtest.h>

#include "support/pictures.h"

namespace velantor::test {
namespace {

TEST(CropAndResize, FillsTheWholeSizeFromAnyShape) {
  const QImage expected = flatPicture({124, 124}, Qt::white);
  for (const QSize size : {QSize(300, 400), {400, 300}, {1, 1}, {997, 3}, {41, 1013}}) {
    EXPECT_EQ(cropAndResizeImage(flatPicture(size, Qt::white).convertToFormat(QImage::Format_ARGB32), 124, 124),
              expected)
        << size.width();
  }
}

TEST(CropAndResize, KeepsTheCenter) {
  QImage image = flatPicture({60, 20}, Qt::red).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 20; ++y) {
    // Cropping 60 x 20 to a square keeps x from 20 to 39, so the band leaves two blue columns to
    // spare on either side.
    for (int x = 18; x < 42; ++x) image.setPixelColor(x, y, Qt::blue);
  }
  EXPECT_EQ(cropAndResizeImage(image, 10, 10), flatPicture({10, 10}, Qt::blue));
  EXPECT_EQ(cropAndResizeImage(image, 60, 20), image.convertToFormat(QImage::Format_RGB888));

  // The picture starts at x = (64 - 60) / 2 = 2 and y = (30 - 20) / 2 = 5; anything before that is
  // padding.
  const QImage padded = centerCropImage(image, 64, 30);
  EXPECT_EQ(padded.pixelColor(2, 5), Qt::red);
  EXPECT_EQ(padded.pixelColor(1, 5), Qt::black);
  EXPECT_EQ(padded.pixelColor(2, 4), Qt::black);
}

}  // namespace
}  // namespace velantor::test

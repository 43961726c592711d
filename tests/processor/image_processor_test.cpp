#include "processor/image_processor.h"

#include <gmock/gmock.h>

#include <QColorSpace>

#include "support/recording_host.h"

namespace velantor::test {
namespace {

using testing::ElementsAre;

QImage filled(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TEST(ImageProcessor, LoadsOpaqueAndLeavesEarlierSnapshotsAlone) {
  ImageProcessor processor(std::make_shared<RecordingHost>());
  ASSERT_TRUE(processor.initWithImage(filled(1, 1, QColor(255, 51, 0, 10))));
  EXPECT_THAT(processor.getInputBuffer(), ElementsAre(1, 0.2f, 0, 1));
  const QImage picture = processor.getInputImage();
  EXPECT_EQ(picture.devicePixelRatio(), 2);
  EXPECT_EQ(picture.colorSpace(), QColorSpace::SRgb);

  ASSERT_TRUE(processor.initWithImage(filled(1, 1, Qt::blue)));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 51, 0));

  EXPECT_FALSE(processor.initWithImage({}));
  EXPECT_EQ(processor.getWidth(), 0);
  EXPECT_TRUE(processor.getInputImage().isNull());
  EXPECT_TRUE(processor.getInputBuffer().empty());
}

TEST(ImageProcessor, ReportsAPictureThatMemoryCannotHold) {
  const auto host = std::make_shared<RecordingHost>();
  ImageProcessor processor(host);
  EXPECT_FALSE(processor.cropAndResize(filled(2, 2, Qt::red), 1 << 29, 1 << 29));
  EXPECT_THAT(host->raised, ElementsAre("memory allocation: IP resize buffer"));
  EXPECT_THAT(host->log,
              ElementsAre("IMPROC Fatal: Crop and resize - input buffer memory allocation failed 536870912 536870912"));
}

TEST(CropAndResize, FillsTheWholeSizeFromAnyShape) {
  const QImage expected = filled(124, 124, Qt::white).convertToFormat(QImage::Format_RGB888);
  for (const QSize size : {QSize(300, 400), {400, 300}, {1, 1}, {997, 3}, {41, 1013}}) {
    EXPECT_EQ(cropAndResizeImage(filled(size.width(), size.height(), Qt::white), 124, 124), expected) << size.width();
  }
}

TEST(CropAndResize, KeepsTheCenter) {
  QImage image = filled(60, 20, Qt::red);
  for (int y = 0; y < 20; ++y) {
    for (int x = 18; x < 42; ++x) image.setPixelColor(x, y, Qt::blue);
  }
  EXPECT_EQ(cropAndResizeImage(image, 10, 10), filled(10, 10, Qt::blue).convertToFormat(QImage::Format_RGB888));
  EXPECT_EQ(cropAndResizeImage(image, 60, 20), image.convertToFormat(QImage::Format_RGB888));

  const QImage padded = centerCropImage(image, 64, 30);
  EXPECT_EQ(padded.pixelColor(2, 5), Qt::red);
  EXPECT_EQ(padded.pixelColor(1, 5), Qt::black);
  EXPECT_EQ(padded.pixelColor(2, 4), Qt::black);
}

}  // namespace
}  // namespace velantor::test

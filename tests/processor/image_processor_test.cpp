/*
 * Checks how a picture enters the processor and who owns its pixels afterwards. Pictures handed
 * out are snapshots: they must survive a later load and even the end of the processor. Failures
 * come back as false, and the recording host shows what was reported.
 */
#include "processor/image_processor.h"

#include <gmock/gmock.h>

#include <QColorSpace>

#include "support/pictures.h"
#include "support/recording_host.h"

namespace velantor::test {
namespace {

using testing::ElementsAre;

TEST(ImageProcessor, LoadsOpaqueAndLeavesEarlierSnapshotsAlone) {
  ImageProcessor processor(std::make_shared<RecordingHost>());
  QImage translucent(1, 1, QImage::Format_ARGB32);
  translucent.fill(QColor(255, 51, 0, 10));
  ASSERT_TRUE(processor.initWithImage(translucent));
  // The channels are divided by 255, so 51 becomes 0.2, and the alpha of 10 is replaced by 1.
  EXPECT_THAT(processor.getInputBuffer(), ElementsAre(1, 0.2f, 0, 1));
  const QImage picture = processor.getInputImage();
  EXPECT_EQ(picture.devicePixelRatio(), 2);
  EXPECT_EQ(picture.colorSpace(), QColorSpace::SRgb);

  ASSERT_TRUE(processor.initWithImage(flatPicture({1, 1}, Qt::blue)));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 51, 0));

  // A null picture is refused and also clears the one loaded before, so no old size or pixels
  // remain.
  EXPECT_FALSE(processor.initWithImage({}));
  EXPECT_EQ(processor.getWidth(), 0);
  EXPECT_TRUE(processor.getInputImage().isNull());
  EXPECT_TRUE(processor.getInputBuffer().empty());
}

TEST(ImageProcessor, SharesThePixelsOfAPhotographInItsOwnFormat) {
  auto processor = std::make_unique<ImageProcessor>(std::make_shared<RecordingHost>());
  const QImage photograph = noisePicture({7, 5});
  ASSERT_TRUE(processor->initWithImage(photograph));
  const QImage picture = processor->getInputImage();
  // Equal addresses prove that nothing was copied. The color space set on the snapshot must
  // therefore not reach the caller's photograph, which is checked two lines below.
  EXPECT_EQ(picture.constBits(), photograph.constBits());
  EXPECT_EQ(picture.colorSpace(), QColorSpace::SRgb);
  EXPECT_EQ(photograph.colorSpace(), noisePicture({7, 5}).colorSpace());

  // The snapshot has to keep the shared pixels alive by itself once the processor is gone.
  processor.reset();
  EXPECT_EQ(picture.pixel(6, 4), photograph.pixel(6, 4));
}

TEST(ImageProcessor, ReportsAPictureThatMemoryCannotHold) {
  const auto host = std::make_shared<RecordingHost>();
  ImageProcessor processor(host);
  // Each side is 536870912, which makes 2^58 pixels, far beyond what can be allocated.
  EXPECT_FALSE(processor.cropAndResize(flatPicture({2, 2}, Qt::red), 1 << 29, 1 << 29));
  EXPECT_THAT(host->raised, ElementsAre("memory allocation: IP resize buffer"));
  EXPECT_THAT(host->log,
              ElementsAre("IMPROC Fatal: Crop and resize - input buffer memory allocation failed 536870912 536870912"));
}

}  // namespace
}  // namespace velantor::test

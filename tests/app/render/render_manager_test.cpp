/*
 * Follows edits from commit through the renderer to the published previews and histograms. The
 * fixture subscribes to both streams and records what arrives, and the tests compare that with
 * flat grey pictures whose values can be worked out by hand. They cover edits that arrive during a
 * render, start-up and closing, the final render, a reset, and failures on the device.
 */
#include "app/render/render_manager.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <numeric>

#include "app/error_manager.h"
#include "app/ui_manager.h"
#include "gpu/histogram.h"
#include "support/app_test.h"
#include "support/pictures.h"

namespace {

QImage flat(int grey, QSize size = {40, 30}) {
  QImage image = flatPicture(size, QColor(grey, grey, grey));
  image.setColorSpace(QColorSpace::SRgb);
  return image;
}

// Few pixels in all, but a row too long for a device image, so the upload fails without a huge
// allocation.
const QSize wider_than_any_device(300'000, 1);

class RenderManagerTest : public AppTest {
 protected:
  RenderManagerTest() {
    startManagers();
    renderer_ = getManager<RenderManager>();
    // With film and print off, a flat picture comes out as it went in at exposure 0, which the
    // exact comparisons rely on.
    edit().state.film.enabled = edit().state.print_options.enabled = false;
    previews_ = renderer_->previewStream().subscribe([this](const Proc& proc) { shown_.push_back(proc.image); });
    histograms_ = renderer_->histogramStream().subscribe([this](const Proc&) { ++histogramCount_; });
  }

  /// One stop doubles the value.
  static void commitExposure(float stops) {
    edit().state.input.camera.exposure.compensation = stops;
    commit();
  }

  std::shared_ptr<RenderManager> renderer_;
  std::vector<QImage> shown_;
  int histogramCount_ = 0;
  // Declared last and so destroyed first: the callbacks write to the members above.
  velantor::Subscription previews_, histograms_;
};

TEST(ReducedSizeTest, FitsTheLongerSideAndNeverGivesZero) {
  // 4000 x 3000 shrinks by 1080 / 4000 to 1080 x 810. A side of 1 would fall to 0 and is held at
  // 1, and 800 x 600 is not enlarged.
  const std::pair<QSize, QSize> cases[] = {{{4000, 3000}, {1080, 810}},  {{3000, 4000}, {810, 1080}},
                                           {{2000, 2000}, {1080, 1080}}, {{800, 600}, {800, 600}},
                                           {{3000, 1}, {1080, 1}},       {{1, 3'000'000}, {1, 1080}}};
  for (const auto& [size, reduced] : cases) EXPECT_EQ(reducedSize(size), reduced);
}

TEST_F(RenderManagerTest, OfManyEditsTheFirstAndTheNewestRender) {
  ASSERT_TRUE(renderer_->initWithImage(flat(64)));
  commitExposure(0);
  EXPECT_TRUE(renderer_->isBusy()) << "a job counts from its request";
  // These edits arrive while the first job counts as running. Only the last is rendered
  // afterwards: 20 / 20 is one stop, which takes 64 to 128.
  for (int i = 1; i <= 20; ++i) commitExposure(i / 20.0f);
  waitForRender();

  ASSERT_EQ(shown_.size(), 2);
  EXPECT_EQ(shown_[0], flat(64)) << "a published picture never changes";
  EXPECT_NEAR(qRed(shown_[1].pixel(9, 9)), 128, 1);
  EXPECT_EQ(histogramCount_, 2);

  edit().no_render = true;
  commitExposure(0);
  EXPECT_FALSE(renderer_->isBusy());
}

TEST_F(RenderManagerTest, AnEditWaitsForStartUpAndNoneStartsOnceTheEditorIsClosing) {
  // Until the window has started, a commit only leaves its edit pending; retryPending() below then
  // starts it.
  mainWindow().started = false;
  ASSERT_TRUE(renderer_->initWithImage(flat(64)));
  commitExposure(0);
  mainWindow().started = true;
  EXPECT_FALSE(renderer_->isBusy());
  renderer_->retryPending();

  // Waits behind the running job, and the exit request then keeps it from starting, so one picture
  // is shown.
  commitExposure(1);
  getManager<UIManager>()->requestExit(false);
  waitForRender();
  EXPECT_EQ(shown_, std::vector{flat(64)});
  EXPECT_EQ(histogramCount_, 0);
}

TEST_F(RenderManagerTest, TheClippingOverlayReachesNeitherTheHistogramNorTheFinalPicture) {
  uiState().showClipping = true;
  openPicture(flat(253));
  EXPECT_NE(renderer_->outputImage(), flat(253));
  ASSERT_NE(renderer_->histogram(), nullptr);
  for (const int channel : {0, 1, 2}) {
    const auto counts = renderer_->histogram()->get_channel(channel);
    // All 1200 pixels must lie in the bright end of each channel; pixels recoloured by the overlay
    // would be counted elsewhere.
    EXPECT_EQ(std::reduce(counts.begin() + 245, counts.end()), 40 * 30);
  }

  commitExposure(-1);  // Still running when the final render is asked for.
  // Set without a commit, so that only the final render gets this value.
  edit().state.input.camera.exposure.compensation = 0;
  QImage result = renderer_->renderFinal(edit().state);
  // Gives a late result of the interrupted preview the chance to arrive; it must not replace the
  // final picture.
  QCoreApplication::processEvents();
  EXPECT_EQ(result, flat(253));
  EXPECT_EQ(renderer_->outputImage(), result);

  // As after a failed write.
  commitExposure(-1);
  waitForRender();
  // One stop down halves 253 to 126.5, hence the tolerance.
  EXPECT_NEAR(qRed(renderer_->outputImage().pixel(9, 9)), 126, 1);
}

TEST_F(RenderManagerTest, CountsNoHistogramWhileItIsHidden) {
  openPicture(flat(64));
  uiState().utilityPanel = "";
  commitExposure(1);
  waitForRender();
  // The one count is from opening the picture. The old histogram is dropped too, as it would no
  // longer match the preview.
  EXPECT_EQ(histogramCount_, 1);
  EXPECT_EQ(renderer_->histogram(), nullptr);
}

TEST_F(RenderManagerTest, AResetDuringARenderDropsThePictureAndItsResult) {
  ASSERT_TRUE(renderer_->initWithImage(flat(64)));
  commitExposure(0);
  renderer_->reset();
  EXPECT_FALSE(renderer_->requestRender(StateRecord()));
  openPicture(flat(99));
  // The picture of 64 never shows up, although its render had been requested before the reset.
  EXPECT_EQ(shown_, std::vector{flat(99)});
}

TEST_F(RenderManagerTest, APictureThatTheDeviceCannotHoldDoesNotCountAsLoaded) {
  EXPECT_FALSE(renderer_->initWithImage(flat(64, wider_than_any_device)));
  EXPECT_FALSE(renderer_->isReady());
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("A memory allocation error has occurred."));
}

TEST_F(RenderManagerTest, AFailedRenderIsReportedAndGivesNoPicture) {
  // Behind a closed gate the upload is left to the first render.
  const auto errors = getManager<ErrorManager>();
  // The raised error closes the gate, so the load succeeds here with a size that is refused when
  // the gate is open.
  errors->raise("closed");
  answerMessageBox();
  ASSERT_TRUE(renderer_->initWithImage(flat(64, wider_than_any_device)));

  errors->clear();
  commitExposure(0);
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("A GPU operation error has occurred."));
  // Cleared again so that the final render has to report its own failure.
  errors->clear();
  EXPECT_TRUE(renderer_->renderFinal(edit().state).isNull());
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("A GPU operation error has occurred."));
  EXPECT_THAT(shown_, testing::IsEmpty());
}

}  // namespace

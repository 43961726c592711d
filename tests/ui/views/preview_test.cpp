/*
 * Checks the preview from two sides: the colour shown at the centre of the real window, and the
 * zoom and offset that a small preview passes to a recording view. Both share the session's UI
 * state, so toolbar buttons also steer the small preview.
 */
#include <QFileOpenEvent>
#include <QTest>

#include "app/render/render_manager.h"
#include "support/pictures.h"
#include "support/ui/editor_session.h"
#include "ui/views/image_view_interface.h"
#include "ui/views/rgba_buffer_image_preview.h"

namespace {

class Preview : public EditorSession {
 protected:
  QRgb shownCenter() const {
    const QImage screen = preview();
    return screen.pixel(screen.rect().center());
  }

  /// Opens a photograph of one colour, as the desktop would.
  void openFlat(QSize size, QColor color) const {
    flatPicture(size, color).save(QString::fromStdString(photoPath));
    QFileOpenEvent event(QString::fromStdString(photoPath));
    QCoreApplication::sendEvent(qApp, &event);
    // The size is the sign that the new photograph has arrived, so it must differ from the size of
    // the one before; otherwise the wait would end at once.
    ASSERT_TRUE(waitUntil([&] { return getManager<RenderManager>()->inputImage().size() == size; }));
    settle();
  }
};

TEST_F(Preview, ShowsANewPhotographAndSwitchesBetweenBeforeAndAfter) {
  open();
  const QRgb first = shownCenter();
  openFlat({64, 48}, Qt::red);
  const QRgb after = shownCenter();
  // Pure red as the view paints it, with its saturation lowered.
  const QRgb before = qRgb(220, 34, 34);
  EXPECT_NE(after, first);
  EXPECT_NE(after, before);

  QTest::keyPress(window->windowHandle(), Qt::Key_Space);
  EXPECT_EQ(shownCenter(), before);
  EXPECT_FALSE(button("previewOriginalButton")->isChecked());
  QTest::keyRelease(window->windowHandle(), Qt::Key_Space);
  EXPECT_EQ(shownCenter(), after);

  click("previewOriginalButton");
  EXPECT_EQ(shownCenter(), before);
  click("previewOriginalButton");
  EXPECT_EQ(shownCenter(), after);
}

// Stands in for a real view and paints nothing. It keeps the last zoom and offset it was given,
// which the test reads directly.
struct RecordingView : QWidget, ImageViewInterface {
  QWidget* widget() override { return this; }
  void setImage(const QImage&) override {}
  void setZoom(float value) override { zoom = value; }
  void setOffset(QPointF value) override { offset = value; }

  float zoom = 1;
  QPointF offset;
};

TEST_F(Preview, TurnsTheMouseAndTheToolbarIntoZoomAndOffset) {
  open();
  auto* view = new RecordingView;
  RgbaBufferImagePreview small(view);
  small.resize(50, 25);  // One to one is zoom 8 for the photograph of 300 x 200.
  small.show();
  publishUIState();
  QCoreApplication::processEvents();
  const auto turnWheel = [&](int notches) {
    // Qt reports 120 units for one notch of a common wheel.
    QWheelEvent event({}, {}, {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&small, &event);
  };

  turnWheel(1);
  EXPECT_FLOAT_EQ(view->zoom, 1.06f);
  EXPECT_EQ(uiState().zoomMode, ZoomMode::Free);
  // Far more notches than needed, to reach the upper limit of 40 and then the lower one of 0.25.
  turnWheel(1000);
  EXPECT_EQ(view->zoom, 40);
  turnWheel(-1000);
  EXPECT_EQ(view->zoom, 0.25f);

  QTest::mousePress(&small, Qt::LeftButton, {}, {5, 5});
  QTest::mouseMove(&small, {35, 15});
  QTest::mouseRelease(&small, Qt::LeftButton, {}, {35, 15});
  // The way from (5, 5) to (35, 15) in widget pixels, not scaled by the zoom of 0.25 that is in
  // force.
  EXPECT_EQ(view->offset, QPointF(30, 10));

  QTest::mouseDClick(&small, Qt::LeftButton);
  EXPECT_EQ(view->zoom, 1);
  EXPECT_EQ(view->offset, QPointF());
  EXPECT_TRUE(button("zoomModeButton")->isChecked());
  QTest::mouseDClick(&small, Qt::LeftButton);
  EXPECT_EQ(view->zoom, 8);
  EXPECT_EQ(uiState().zoomMode, ZoomMode::Free);

  click("zoomModeButton");
  EXPECT_EQ(view->zoom, 1);
  click("zoomModeButton");
  EXPECT_EQ(view->zoom, 8);
  small.resize(50, 50);
  // One to one is kept across a resize. 300 x 200 fits into 50 x 50 at 1/6, so the zoom goes from
  // 8 to 6.
  EXPECT_EQ(view->zoom, 6);
}

}  // namespace

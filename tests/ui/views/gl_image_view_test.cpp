/*
 * Runs the editor on a virtual X display so that the OpenGL view can draw for real, and reads its
 * framebuffer back. The fixture switches the platform before the window opens and puts it back
 * afterwards.
 */
#include "ui/views/gl_image_view.h"

#include <QPainter>

#include "support/pictures.h"
#include "support/ui/editor_session.h"
#include "support/virtual_display.h"
#include "ui/views/qt_image_view.h"

namespace {

class OpenGlView : public EditorSession {
 protected:
  OpenGlView() {
    qputenv("DISPLAY", display_.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }

  // The session ends first, while display_ still exists, as members are destroyed after this body.
  // The variable is then restored for later tests in the same process.
  ~OpenGlView() override {
    shutDown();
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  /// Null unless the window has one.
  GLImageView* useMethod(const std::string& method) const {
    uiState().previewRender = method;
    publishUIState();
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();  // The views, their picture, their layout.
    return static_cast<GLImageView*>(find<QOpenGLWidget>());
  }

 private:
  VirtualDisplay display_;
};

TEST_F(OpenGlView, ShowsTheWholePictureUprightAndInItsOwnColors) {
  QImage picture = flatPicture({301, 280}, Qt::blue);
  // The temporary painter ends with this statement, so the picture is complete when it is saved.
  QPainter(&picture).fillRect(0, 0, 150, 140, Qt::red);
  picture.save(QString::fromStdString(photoPath));
  open();
  uiState().showPreview = false;

  GLImageView* view = useMethod(velantor::preview_render_hardware);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(find<QtImageView>(), nullptr);
  const QImage screen = view->grabFramebuffer();
  // Width of one bar beside the picture: 1000 x 560 gives (1000 - 602) / 2 = 199. Samples keep
  // about two pixels from the edge, clear of rounding. Red at the top left only rules out a
  // flipped or mirrored picture.
  const int left = (screen.width() - screen.height() * 301 / 280) / 2;
  EXPECT_EQ(screen.pixel(left - 2, 0), qRgb(34, 34, 34));
  EXPECT_EQ(screen.pixel(left + 2, 0), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(left + 2, screen.height() - 1), qRgb(0, 0, 255));
  EXPECT_EQ(screen.pixel(screen.width() - left - 3, 0), qRgb(0, 0, 255));

  EXPECT_NE(useMethod(velantor::preview_render_both), nullptr);
  EXPECT_NE(find<QtImageView>(), nullptr);
  EXPECT_EQ(useMethod(velantor::preview_render_native), nullptr);
}

}  // namespace

/*
 * Draws the picture through the fixed-function pipeline. paintGL works out the shown size,
 * bindTexture uploads a pyramid level that suits it, and the quad is placed by zoom and offset.
 * One texture is reused, and uploadedKey_ tells which image it holds.
 */
#include "ui/views/gl_image_view.h"

#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <utility>

namespace {

constexpr float background = 34.f / 255;
/// The view spans -1 to 1, so the picture follows the mouse exactly in a view of 1000 pixels.
constexpr double units_per_offset_pixel = 0.002;

}  // namespace

GLImageView::~GLImageView() {
  // Without gl_ no texture was made. Otherwise the context must be current for the deletion to
  // reach it.
  if (!gl_) return;
  makeCurrent();
  gl_->glDeleteTextures(1, &texture_);
  doneCurrent();
}

void GLImageView::initializeGL() {
  gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
  // Qt may call this again with a new context, whose texture is still empty, so the next paint has
  // to upload.
  uploadedKey_ = 0;
  if (gl_) gl_->glGenTextures(1, &texture_);
}

void GLImageView::bindTexture(QSizeF size) {
  // A level is less than twice the size that is asked for.
  GLint largestSide = 0;
  gl_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
  const QImage& level =
      pyramid_.levelFor(size.boundedTo(size.scaled(largestSide / 2.0, largestSide / 2.0, Qt::KeepAspectRatio)));

  gl_->glBindTexture(GL_TEXTURE_2D, texture_);
  if (std::exchange(uploadedKey_, level.cacheKey()) == level.cacheKey()) return;
  gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // That of the rows of a QImage.
  gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, level.width(), level.height(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                    level.constBits());
  for (const GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER}) {
    gl_->glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
  }
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    gl_->glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
  }
}

void GLImageView::paintGL() {
  if (!gl_) return;
  gl_->glClearColor(background, background, background, 1);
  gl_->glClear(GL_COLOR_BUFFER_BIT);
  if (pyramid_.image().isNull()) return;

  // A picture of 3000 by 2000 in a view of 600 by 600 fits as 600 by 400; zoom 2 makes it 1200 by
  // 800.
  const QSizeF shown = QSizeF(pyramid_.image().size()).scaled(size(), Qt::KeepAspectRatio) * zoom_;
  bindTexture(shown * devicePixelRatioF());

  const QPointF center = offset_ * units_per_offset_pixel;
  gl_->glEnable(GL_TEXTURE_2D);
  gl_->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  gl_->glBegin(GL_QUADS);
  for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)}) {
    gl_->glTexCoord2i(corner.x(), corner.y());
    // GL's y axis points up while image rows and the mouse offset run down, hence the minus signs.
    // At twice the view's width, x runs from -2 to 2 and the excess is clipped.
    gl_->glVertex2d(center.x() + (2 * corner.x() - 1) * shown.width() / width(),
                    -center.y() - (2 * corner.y() - 1) * shown.height() / height());
  }
  gl_->glEnd();
  gl_->glDisable(GL_TEXTURE_2D);
}

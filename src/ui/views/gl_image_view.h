#pragma once

#include <QOpenGLWidget>

#include "ui/views/pyramid_view.h"

class QOpenGLFunctions_1_1;

/// Draws the picture, with its colours as they are, as one textured quad.
class GLImageView final : public PyramidView<QOpenGLWidget> {
 public:
  using PyramidView::PyramidView;
  ~GLImageView() override;

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  /// Makes the texture hold the picture in a resolution that is enough for `size` device pixels.
  void bindTexture(QSizeF size);

  QOpenGLFunctions_1_1* gl_ = nullptr;  ///< Null where the driver has no fixed-function pipeline.
  GLuint texture_ = 0;
  qint64 uploadedKey_ = 0;
};

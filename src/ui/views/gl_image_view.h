#pragma once

#include <QOpenGLWidget>

#include "ui/views/image_pyramid.h"
#include "ui/views/image_view_interface.h"

class QOpenGLFunctions_1_1;

/// Draws the picture, with its colours as they are, as one textured quad.
class GLImageView final : public QOpenGLWidget, public ImageViewInterface {
 public:
  using QOpenGLWidget::QOpenGLWidget;
  ~GLImageView() override;

  QWidget* widget() override { return this; }
  void setImage(const QImage& image) override;
  void setZoom(float zoom) override;
  void setOffset(QPointF offset) override;

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  /// Makes the texture hold the picture in a resolution that is enough for `size` device pixels.
  void bindTexture(QSizeF size);

  QOpenGLFunctions_1_1* gl_ = nullptr;  ///< Null where the driver has no fixed-function pipeline.
  ImagePyramid pyramid_;
  GLuint texture_ = 0;
  qint64 uploadedKey_ = 0;
  float zoom_ = 1;
  QPointF offset_;
};

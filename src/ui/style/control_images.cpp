/*
 * At ratio 1 a plain `.png` wins over `@1x.png`; each other ratio, even 1.5, gets `@2x.png`.
 */
#include "ui/style/control_images.h"

#include <QFile>

QPixmap controlImage(const QString& name, double pixelRatio) {
  Q_INIT_RESOURCE(controls);
  const QString stem = ":/controls/" + name;
  if (pixelRatio == 1) return QPixmap(QFile::exists(stem + ".png") ? stem + ".png" : stem + "@1x.png");

  QPixmap image(stem + "@2x.png");
  image.setDevicePixelRatio(2);
  return image;
}

#pragma once

#include <QWidget>

#include "base/subject.h"

/// A widget that is told, from the event loop, whenever the picture to show may have changed.
class ImagePreview : public QWidget {
  Q_OBJECT

 protected:
  explicit ImagePreview(QWidget* parent);

  virtual void updateImage() = 0;

 private:
  velantor::Subscription uiStates_;
  velantor::Subscription renders_;
};

#pragma once

#include <QWidget>

#include "base/subject.h"

/// Draws the histogram of the last render: the luminance filled, and red, green and blue as lines over it.
class HistogramInspector final : public QWidget {
  Q_OBJECT

 public:
  explicit HistogramInspector(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  velantor::Subscription histograms_;
};

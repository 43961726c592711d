#pragma once

#include <QWidget>

#include "base/subject.h"
#include "ui/panels/keyed_pages.h"

/// The strip below the preview, which shows the histogram or hides itself.
class UtilityPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit UtilityPanel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { pages_.setFixedSize(size()); }

 private:
  KeyedPages pages_;
  velantor::Subscription uiStates_;
};

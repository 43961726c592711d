#pragma once

#include <QLabel>
#include <QWidget>
#include <string>

#include "base/subject.h"

/// Holds the image views that the UI state's render method asks for.
class PreviewPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);

  /// Over the views, which stay empty, for as long as the window lives.
  void showNoPicture(const QString& words);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildViews(const std::string& method);

  QLabel* noPicture_;  ///< Hidden while there is a picture to show.

  std::string renderMethod_;  ///< Of the views that are in place.
  velantor::Subscription uiStates_;
};

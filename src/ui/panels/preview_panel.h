#pragma once

#include <QWidget>
#include <string>

#include "base/subject.h"

/// Holds the image views that the UI state's render method asks for.
class PreviewPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);

 private:
  void rebuildViews(const std::string& method);

  std::string renderMethod_;  ///< Of the views that are in place.
  velantor::Subscription uiStates_;
};

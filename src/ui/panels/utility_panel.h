#pragma once

#include "ui/panels/keyed_panel.h"

/// The strip below the preview, which shows the histogram or hides itself.
class UtilityPanel final : public KeyedPanel {
  Q_OBJECT

 public:
  explicit UtilityPanel(QWidget* parent = nullptr);
};

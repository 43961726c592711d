#pragma once

#include "ui/tools/tool.h"

/// The contrast and the colour with which the film is developed.
class FilmDeveloperTool final : public Tool {
  Q_OBJECT

 public:
  explicit FilmDeveloperTool(ToolKind kind);

 private:
  void addContents() override;
};

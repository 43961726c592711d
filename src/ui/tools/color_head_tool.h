#pragma once

#include "ui/tools/tool.h"

/// The colour filters of the enlarger, and split toning.
class ColorHeadTool final : public Tool {
  Q_OBJECT

 public:
  explicit ColorHeadTool(ToolKind kind);

 private:
  void addContents() override;
  void controlsToState() override;
};

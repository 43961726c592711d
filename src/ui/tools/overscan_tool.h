#pragma once

#include "ui/tools/tool.h"

/// Frames the photograph with a film gate and perforations. It expands and collapses with the expand tool.
class OverscanTool final : public Tool {
  Q_OBJECT

 public:
  explicit OverscanTool(ToolKind kind);

 private:
  void addContents() override;
};

#pragma once

#include "ui/tools/tool.h"

/// Sets the black and the white point of the print.
class ExpandTool final : public Tool {
  Q_OBJECT

 public:
  explicit ExpandTool(ToolKind kind);

 private:
  void addContents() override;
};

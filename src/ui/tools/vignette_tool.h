#pragma once

#include "ui/tools/tool.h"

/// Darkens or lightens the picture towards its edges.
class VignetteTool final : public Tool {
  Q_OBJECT

 public:
  explicit VignetteTool(ToolKind kind);

 private:
  void addContents() override;
};

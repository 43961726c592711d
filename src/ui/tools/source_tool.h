#pragma once

#include "ui/tools/tool.h"

/// Corrects the photograph as it enters the chain. It cannot be switched off.
class SourceTool final : public Tool {
  Q_OBJECT

 public:
  explicit SourceTool(ToolKind kind);

 private:
  void addContents() override;
  void resetState() override;
};

#pragma once

#include "ui/tools/tool.h"

/// Rolls the highlights off as a film does.
class FilmCompressionTool final : public Tool {
  Q_OBJECT

 public:
  explicit FilmCompressionTool(ToolKind kind);

 private:
  void addContents() override;
};

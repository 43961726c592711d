#pragma once

#include "ui/tools/profile_tool.h"

/// The size, the strength and the character of the grain.
class FilmGrainTool final : public ProfileTool<velantor::states::Grain> {
  Q_OBJECT

 public:
  explicit FilmGrainTool(ToolKind kind);

 private:
  void addCustomControls() override;
};

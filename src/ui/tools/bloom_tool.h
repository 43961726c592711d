#pragma once

#include "ui/tools/profile_tool.h"

/// The glow that bright areas spread around them.
class BloomTool final : public ProfileTool<velantor::states::Bloom> {
  Q_OBJECT

 public:
  explicit BloomTool(ToolKind kind);

 private:
  void addCustomControls() override;
};

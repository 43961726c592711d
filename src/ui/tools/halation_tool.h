#pragma once

#include "ui/tools/profile_tool.h"

/// The red halo that film draws around bright lights.
class HalationTool final : public ProfileTool<velantor::states::Halation> {
  Q_OBJECT

 public:
  explicit HalationTool(ToolKind kind);

 private:
  void addCustomControls() override;
};

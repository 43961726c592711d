#pragma once

#include "ui/tools/profile_tool.h"

/// Dust, hairs and scratches.
class FilmDamageTool final : public ProfileTool<velantor::states::FilmDamage> {
  Q_OBJECT

 public:
  explicit FilmDamageTool(ToolKind kind);

 private:
  void addCustomControls() override;
  void addContents() override;
  void controlsToState() override;
  void resetWithoutProfile() override;

  /// Places the marks anew.
  void refresh();
};

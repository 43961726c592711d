#pragma once

#include "ui/tools/tool.h"

/// Chooses the print medium and how the film is printed on it.
class PrintTool final : public Tool {
  Q_OBJECT

 public:
  explicit PrintTool(ToolKind kind);

 private:
  void addContents() override;
  void stateToControls(const StateRecord& record) override;
  void controlsToState() override;
  void resetState() override;

  void initProfilesList_Internal();
  void handleProfileChange();
  void enableControls();

  StyledComboBox* profileBox_ = nullptr;  ///< A row's data tells whether its print has a target white.
  SliderTextInput* targetWhite_ = nullptr;
};

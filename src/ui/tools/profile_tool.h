#pragma once

#include <vector>

#include "app/library/profile_repo.h"
#include "ui/tools/tool.h"

/// A tool that offers ready-made settings in a combo box, and shows its other controls only while that box stands on
/// "Custom".
template <class Record>
class ProfileTool : public Tool {
 protected:
  struct Stage {
    Record State::*record;
    bool StateCaptions::*custom;
    const char* noListMessage;
    const char* noProfileMessage;
    velantor::ProfileMode mode = velantor::ProfileMode::any;
  };

  ProfileTool(ToolKind kind, const QString& title, std::string name, Stage stage)
      : Tool(kind, title, std::move(name)), stage_(stage) {}

  virtual void addCustomControls() = 0;

  void addContents() override;
  void stateToControls(const StateRecord& record) override;
  void resetState() final;
  /// The reset when there is no default profile.
  virtual void resetWithoutProfile() { Tool::resetState(); }

 private:
  void handleProfileChanged(int row);
  /// Leaves the stage on or off as it is. False when there is no default profile.
  bool applyDefaultProfile();
  void setCustom(bool custom);

  const Stage stage_;
  typename velantor::profile_repo<Record>::List list_;
  StyledComboBox* profileBox_ = nullptr;
  std::vector<QWidget*> customControls_;
};

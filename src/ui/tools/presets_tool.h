#pragma once

#include "app/library/presets_manager.h"
#include "ui/tools/tool.h"

/// Chooses which presets are shown and in what order, applies one, and holds the buttons that manage them.
class PresetsTool final : public Tool {
  Q_OBJECT

 public:
  explicit PresetsTool(ToolKind kind);

 private:
  void addContents() override;

  void addButton(const QString& styleClass, const std::string& command, int x);
  StyledComboBox* addListing(const PresetsManager::Choices& choices);
  void handle_CategoryCombo_Selected(int row);
  void handle_SortCombo_Selected(int row);
  void handle_PresetsCombo_Selected(int row);
  void refreshLists();

  StyledComboBox* categoryBox_ = nullptr;
  StyledComboBox* sortBox_ = nullptr;
  StyledComboBox* presetBox_ = nullptr;  ///< A row's data is its preset's path.
  velantor::Subscription uiStates_;
  velantor::Subscription lists_;
};

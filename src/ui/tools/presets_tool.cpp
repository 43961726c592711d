/*
 * Shows the list of presets with its category and sort order, and the buttons that run the preset
 * commands. The selections live in the shared UI state and not in the boxes: a handler writes the
 * new value there and publishes it, and the subscription answers with `refreshLists`, which sets
 * all three boxes from that state. Changes made elsewhere come in by the same path, as do changes
 * to the presets themselves.
 */
#include "ui/tools/presets_tool.h"

#include <QPushButton>

#include "app/constants.h"
#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "commands/command_manager.h"
#include "ui/widgets/styled_combo_box.h"

PresetsTool::PresetsTool(ToolKind kind) : Tool(kind, "Presets", velantor::tool_presets) {}

void PresetsTool::addContents() {
  header_->resetButton->hide();
  addButton("addButton", velantor::command_add_new_preset, 115);
  addButton("importButton", velantor::command_import_preset, 145);
  addButton("exportButton", velantor::command_export_preset, 175);
  addButton("deleteButton", velantor::command_delete_preset, 205);

  categoryBox_ = addListing(PresetsManager::categories);
  sortBox_ = addListing(PresetsManager::sorts);
  presetBox_ = addComboBox();
  presetBox_->fixPopupWidth(350);
  // `activated` reports the user's choices and not changes made in code, so `refreshLists` can set
  // the boxes without calling these handlers again.
  connect(categoryBox_, &QComboBox::activated, this, &PresetsTool::handle_CategoryCombo_Selected);
  connect(sortBox_, &QComboBox::activated, this, &PresetsTool::handle_SortCombo_Selected);
  connect(presetBox_, &QComboBox::activated, this, &PresetsTool::handle_PresetsCombo_Selected);

  refreshLists();
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState&) { refreshLists(); });
  lists_ = getManager<PresetsManager>()->presetsObservable().subscribe([this](const PresetsState&) { refreshLists(); });
}

void PresetsTool::addButton(const QString& styleClass, const std::string& command, int x) {
  auto* button = new QPushButton(header_);
  header_->place(button, styleClass, x);
  getManager<CommandManager>()->addControl(command, button);
}

StyledComboBox* PresetsTool::addListing(const PresetsManager::Choices& choices) {
  StyledComboBox* box = addComboBox();
  // Rows keep the order of `choices`, since the handlers turn a row number back into a key.
  for (const auto& [key, label] : choices) box->addItem(QString::fromStdString(label));
  return box;
}

void PresetsTool::handle_CategoryCombo_Selected(int row) {
  const auto ui = getManager<UIManager>();
  ui->uiState().presetsCategory = PresetsManager::categoryKey(row);
  ui->publishUIState();
}

void PresetsTool::handle_SortCombo_Selected(int row) {
  const auto ui = getManager<UIManager>();
  ui->uiState().presetsSorting = PresetsManager::sortKey(row);
  ui->publishUIState();
}

void PresetsTool::handle_PresetsCombo_Selected(int row) {
  const auto ui = getManager<UIManager>();
  const std::string path = presetBox_->itemData(row).toString().toStdString();
  ui->uiState().selectedPreset = path;
  // The first row, "Select a preset", has no data and so gives an empty path: the selection is
  // cleared and no preset is applied.
  if (!path.empty()) getManager<PresetsManager>()->applyPreset(path);
  ui->publishUIState();
}

void PresetsTool::refreshLists() {
  const UIState& ui = getManager<UIManager>()->uiState();
  categoryBox_->setCurrentIndex(PresetsManager::categoryIndex(ui.presetsCategory));
  sortBox_->setCurrentIndex(PresetsManager::sortIndex(ui.presetsSorting));

  presetBox_->clear();
  // The first item added to an empty box becomes current, so this row stays selected when the
  // chosen preset is not among those shown. `selectedPreset` itself is kept, and the preset is
  // selected again once it reappears.
  presetBox_->addItem("Select a preset");
  for (const PresetEntry& preset : getManager<PresetsManager>()->shownPresets()) {
    presetBox_->addItem(QString::fromStdString(preset.caption), QString::fromStdString(preset.path));
    // The row just added is the last one: after the second preset the box holds 3 rows, and the
    // index is 2.
    if (preset.path == ui.selectedPreset) presetBox_->setCurrentIndex(presetBox_->count() - 1);
  }
}

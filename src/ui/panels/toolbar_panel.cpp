/*
 * Builds the bar's buttons, binds them to commands and lines them up from both ends. Clicks go out
 * through `CommandManager`, and the preview and zoom buttons also write to the UI state and
 * publish it. Published states come back through `mirror`, which sets the checked look of the
 * switches, so that they follow changes made elsewhere too. Positions are worked out by hand on
 * every resize, without a layout.
 */
#include "ui/panels/toolbar_panel.h"

#include <QPushButton>

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "commands/command_manager.h"
#include "ui/style/effects.h"
#include "ui/style/style_sheets.h"
#include "ui/widgets/button_row_switch.h"

namespace {

constexpr int switch_button_width = 115;
constexpr QSize text_button_size(110, 30);
constexpr int icon_side = 44;
// Less than `icon_side`, so neighbouring icon buttons overlap by 4 pixels.
constexpr int icon_pitch = 40;
constexpr int left_margin = 15;
constexpr int right_margin = 25;
constexpr int gap = 10;

}  // namespace

// The other buttons are made by the member initialisers in the header, which run in order of
// declaration. The `QWidget` base is built before them, so they can already take this panel as
// their parent.
ToolbarPanel::ToolbarPanel(QWidget* parent)
    : QWidget(parent),
      functionSwitch_(new ButtonRowSwitch(
          {{velantor::function_panel_profiles, "Films"}, {velantor::function_panel_presets, "Presets"}},
          switch_button_width, velantor::function_panel_none, this)) {
  setProperty("class", "toolbarPanel");
  zoomModeButton_->setChecked(true);
}

QPushButton* ToolbarPanel::addIconButton(const char* styleClass) {
  auto* button = new QPushButton(this);
  button->setProperty("class", styleClass);
  button->setFixedSize(icon_side, icon_side);
  return button;
}

// `setChecked` has no effect on a button that is not checkable, so each icon button that `mirror`
// updates has to come from here.
QPushButton* ToolbarPanel::addIconSwitch(const char* styleClass) {
  QPushButton* button = addIconButton(styleClass);
  button->setCheckable(true);
  return button;
}

QPushButton* ToolbarPanel::addTextButton(const char* text) {
  auto* button = new QPushButton(text, this);
  button->setFixedSize(text_button_size);
  addDropShadow(button);
  return button;
}

void ToolbarPanel::connect() {
  const auto commands = getManager<CommandManager>();
  commands->addControl(velantor::command_function_panel, showHidePanelButton_);
  commands->addControl(velantor::command_show_settings, prefsButton_);
  commands->addControl(velantor::command_fixed_zoom, zoomModeButton_);
  commands->addControl(velantor::command_show_preview, previewOriginalButton_);
  commands->addControl(velantor::command_undo, undoButton_);
  commands->addControl(velantor::command_redo, redoButton_);
  commands->addControl(velantor::command_reset_all, resetAllButton_);
  commands->addControl(velantor::command_restore_last_session, lastSettingsButton_);
  commands->addControl(velantor::command_switch_histogram, waveFormButton_);
  commands->addControl(velantor::command_switch_clipping, clippingButton_);
  commands->addControl(velantor::command_cancel_plugin, cancelButton_);
  commands->addControl(velantor::command_apply_plugin, okButton_);
  commands->addControl(velantor::command_show_profiles,
                       functionSwitch_->buttonForKey(velantor::function_panel_profiles));
  commands->addControl(velantor::command_show_presets, functionSwitch_->buttonForKey(velantor::function_panel_presets));

  const auto ui = getManager<UIManager>();
  // `clicked` is not emitted by `setChecked`. The publication below can therefore run `mirror`,
  // which sets this same button, without coming back here.
  QObject::connect(previewOriginalButton_, &QPushButton::clicked, this, [ui](bool checked) {
    ui->uiState().showPreview = checked;
    ui->publishUIState();
  });
  QObject::connect(zoomModeButton_, &QPushButton::clicked, this, [ui](bool checked) {
    ui->uiState().zoomMode = checked ? ZoomMode::Fit : ZoomMode::ActualPixels;
    ui->publishUIState();
  });
  uiStates_ = ui->uiStateObservable().subscribe([this](const UIState& state) { mirror(state); });
}

void ToolbarPanel::mirror(const UIState& state) {
  // Lit only while the edited picture is wanted and the original is not being shown: with
  // `showPreview` true and `previewOriginal` true the button is off.
  previewOriginalButton_->setChecked(state.showPreview && !state.previewOriginal);
  zoomModeButton_->setChecked(state.zoomMode == ZoomMode::Fit);
  showHidePanelButton_->setChecked(state.functionPanel != velantor::function_panel_none);
  waveFormButton_->setChecked(state.utilityPanel == velantor::utility_panel_histogram);
  clippingButton_->setChecked(state.showClipping);
  functionSwitch_->setSelected(state.functionPanel);
}

// Left group first, then the right one from the edge inwards. In a bar 1200 wide, OK lands at 1200
// - 25 - 110 = 1065 and Cancel at 1065 - 120 = 945.
void ToolbarPanel::updateButtonLayout() {
  // A negative `step` lines the buttons up from right to left, so the first in the list is the
  // rightmost.
  const auto lineUp = [](std::initializer_list<QPushButton*> buttons, int x, int step) {
    for (QPushButton* button : buttons) {
      centerVertically(button, x);
      x += step;
    }
  };
  centerVertically(functionSwitch_, left_margin);
  lineUp({showHidePanelButton_, prefsButton_, lastSettingsButton_, resetAllButton_, undoButton_, redoButton_},
         left_margin + functionSwitch_->width() + gap, icon_pitch);
  lineUp({okButton_, cancelButton_}, width() - right_margin - text_button_size.width(),
         -text_button_size.width() - gap);
  // Reads the position of `cancelButton_`, so it must follow the line that places it. With Cancel
  // at 945 the icons stand at 891, 851, 811 and 771.
  lineUp({previewOriginalButton_, zoomModeButton_, waveFormButton_, clippingButton_},
         cancelButton_->x() - gap - icon_side, -icon_pitch);
}

void ToolbarPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

/*
 * Chooses the print medium and binds the exposure, contrast and colour controls of the print. The
 * print is kept as a caption in the record and not through a bound field, so loading, saving and
 * resetting are extended here to carry it. Each row also tells whether its print allows a target
 * white, which decides whether that slider can be used.
 */
#include "ui/tools/print_tool.h"

#include "app/constants.h"
#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"
#include "ui/widgets/slider_text_input.h"
#include "ui/widgets/styled_combo_box.h"

PrintTool::PrintTool(ToolKind kind) : Tool(kind, "Print", velantor::tool_print) {}

void PrintTool::addContents() {
  bindSwitch(STATE_FIELD(print_options.enabled));
  profileBox_ = addComboBox("Profile");
  profileBox_->fixPopupWidth(210);
  connect(profileBox_, &QComboBox::activated, this, &PrintTool::handleProfileChange);

  targetWhite_ = addSlider("Target White", STATE_FIELD(print_options.print_media.iso_index), {-2, 2});
  keepOnReset(targetWhite_);
  addSlider("Exposure", STATE_FIELD(print_options.exposure), {-3, 3});
  addSlider("Tonal Contrast", STATE_FIELD(print_options.tonal_contrast));
  addSlider("Color Density", STATE_FIELD(print_options.color_density));
  addSlider("Saturation", STATE_FIELD(print_options.saturation));
  addSpacer(6);
  addCheckBox("Analogue Range Limiter", STATE_FIELD(print_options.print_film_emulation));
  addSpacer(4);
}

void PrintTool::stateToControls(const StateRecord& record) {
  Tool::stateToControls(record);
  // The list is rebuilt whenever a state is shown, so it follows the library. Filling comes before
  // the search for the caption, and `enableControls` after it, since it reads the selected row.
  initProfilesList_Internal();
  profileBox_->setCurrentIndex(profileBox_->findText(QString::fromStdString(record.captions.print_caption)));
  enableControls();
}

void PrintTool::controlsToState() {
  Tool::controlsToState();
  // A preset's print that this library lacks has no row, and stays in the edit.
  if (profileBox_->currentIndex() >= 0) stateRecord().captions.print_caption = profileBox_->currentText().toStdString();
}

void PrintTool::resetState() {
  Tool::resetState();
  // The base reset does not know this caption, so the default print is put back here.
  stateRecord().captions.print_caption = makeDefaultStateRecord().captions.print_caption;
}

void PrintTool::initProfilesList_Internal() {
  profileBox_->clear();
  const auto library = getManager<FilmProfileManager>();
  // The box is left empty, which makes its index -1, so `controlsToState` keeps the caption that
  // the record has.
  if (!library->hasProfiles()) return;
  for (const PrintProfileItem& print : library->printList()) {
    profileBox_->addItem(QString::fromStdString(print.caption), print.allowTargetWhite);
  }
}

void PrintTool::handleProfileChange() {
  enableControls();
  handleValueAction();
}

// Without a selected row the data is an invalid `QVariant`, which reads as false, so the slider is
// disabled.
void PrintTool::enableControls() { targetWhite_->setControlsEnabled(profileBox_->currentData().toBool()); }

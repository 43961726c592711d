/*
 * Gives a tool a list of ready-made profiles with a "Custom" row that reveals its separate
 * controls. `stage_` supplies the members to read and write, so the same code serves every record
 * type instantiated at the end. Choosing a profile copies its record into the state; when a state
 * is shown, the matching profile is looked up from the values. The custom flag in the captions
 * overrules such a match.
 */
#include "ui/tools/profile_tool.h"

#include <QVBoxLayout>

#include "app/logger.h"
#include "ui/widgets/styled_combo_box.h"

namespace {

constexpr char custom_id[] = "custom";

}  // namespace

template <class Record>
void ProfileTool<Record>::addContents() {
  if (auto list = velantor::profile_repo<Record>::get(stage_.mode)) {
    list_ = std::move(*list);
  } else {
    // The list stays empty after a failure, so the panel still works with "Custom" as its one row.
    logError(velantor::log_category_tools, stage_.noListMessage, list.error().message());
  }

  profileBox_ = addComboBox();
  profileBox_->addItem("Custom", custom_id);
  for (const auto& item : list_.profiles) {
    if (item.is_listed()) profileBox_->addItem(QString::fromStdString(item.name), QString::fromStdString(item.id));
  }
  connect(profileBox_, &QComboBox::activated, this, &ProfileTool::handleProfileChanged);
  bindSwitch([record = stage_.record](State& s) -> bool& { return (s.*record).enabled; });

  const int first = bodyLayout_->count();
  addCustomControls();
  // Whatever `addCustomControls` puts in the body is found by its position in the layout. Those
  // items must be widgets, since `setCustom` uses the pointers without a null check.
  for (int i = first; i < bodyLayout_->count(); ++i) customControls_.push_back(bodyLayout_->itemAt(i)->widget());
}

template <class Record>
void ProfileTool<Record>::stateToControls(const StateRecord& record) {
  if (record.from_original) applyDefaultProfile();
  // A copy, because the field accessors take a mutable state and one such as film damage's may add
  // missing entries to it.
  State shown = stateRecord().state;
  showState(shown);

  const auto match = list_.find_by_profile(shown.*stage_.record);
  const bool custom = record.captions.*stage_.custom || !match;
  const int row = profileBox_->findData(custom ? custom_id : QString::fromStdString(match->id));
  // A matching profile that is not listed has no row, so the box keeps its selection while the
  // custom controls are hidden.
  if (row >= 0) profileBox_->setCurrentIndex(row);
  setCustom(custom);
}

template <class Record>
void ProfileTool<Record>::resetState() {
  if (!applyDefaultProfile()) resetWithoutProfile();
}

template <class Record>
void ProfileTool<Record>::handleProfileChanged(int row) {
  StateRecord& record = stateRecord();
  const std::string id = profileBox_->itemData(row).toString().toStdString();
  if (id == custom_id) {
    setCustom(true);
    // Revealing the controls changes no value, so the commit asks for no render.
    record.no_render = record.from_tool = true;
    commitState();
  } else if (const auto item = list_.find_by_id(id)) {
    record.state.*stage_.record = item->profile;
    // Cleared before `stateToControls`, which would otherwise read the old flag and go back to
    // "Custom".
    record.captions.*stage_.custom = false;
    stateToControls(record);
    handleValueAction();
  } else {
    logError(velantor::log_category_tools, stage_.noProfileMessage, id);
  }
}

template <class Record>
bool ProfileTool<Record>::applyDefaultProfile() {
  auto item = list_.find_default();
  if (!item) return false;
  Record& current = stateRecord().state.*stage_.record;
  // The switch is the user's, so its present position is kept when the default profile replaces
  // the record.
  item->profile.enabled = current.enabled;
  current = item->profile;
  return true;
}

template <class Record>
void ProfileTool<Record>::setCustom(bool custom) {
  stateRecord().captions.*stage_.custom = custom;
  for (QWidget* control : customControls_) control->setVisible(custom);
}

// The template's methods are defined in this source file, so a tool with a new record type fails
// to link until its type is added here.
template class ProfileTool<velantor::states::Bloom>;
template class ProfileTool<velantor::states::Halation>;
template class ProfileTool<velantor::states::Grain>;
template class ProfileTool<velantor::states::FilmDamage>;

/*
 * Lets the user pick a film by group and name, and keeps both lists in step with the captions in
 * the state record. A choice writes its caption to the record and commits it; `selectFilm` then
 * brings the lists back in line with the record, whether the change came from here, a preset or a
 * reload of the library. The like button follows the film named in the record. The film is
 * identified by caption throughout, so captions must match the library's text.
 */
#include "ui/tools/film_profile_tool.h"

#include <QCheckBox>

#include "app/constants.h"
#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "commands/command_manager.h"
#include "ui/widgets/styled_combo_box.h"

namespace {

// A text that is not in the box gives index -1, which leaves the box without a selection and logs
// the complaint.
void select(QComboBox& box, const std::string& text, const char* complaint) {
  box.setCurrentIndex(box.findText(QString::fromStdString(text)));
  if (box.currentIndex() < 0) logError(velantor::log_category_ui, complaint);
}

}  // namespace

FilmProfileTool::FilmProfileTool(ToolKind kind) : Tool(kind, "Film Profile", velantor::tool_film_profiles) {}

void FilmProfileTool::addContents() {
  bindSwitch(STATE_FIELD(film.enabled));
  typeBox_ = addComboBox("Film Type");
  profileBox_ = addComboBox("Profile");
  profileBox_->fixPopupWidth();
  addSlider("Push/Pull, Ev", STATE_FIELD(film.iso_index), {-2, 2});
  fillFilmTypes();
  // `activated` is emitted for a user's choice alone, so refilling a box or setting its index in
  // code does not start another commit.
  connect(typeBox_, &QComboBox::activated, this, &FilmProfileTool::handleFilmTypeChange);
  connect(profileBox_, &QComboBox::activated, this, &FilmProfileTool::handleFilmProfileChange);

  likeBox_ = new QCheckBox(header_);
  header_->place(likeBox_, "likeButtonCheckBox", 145);
  getManager<CommandManager>()->addControl(velantor::command_toggle_like_film_profile, likeBox_);
  likeBox_->setToolTip("Add selected Film to Favourites");

  reloads_ = getManager<FilmProfileManager>()->getObservable().subscribe([this](const FilmProfilesState&) {
    fillFilmTypes();
    fillProfiles();
    // Refilling loses the selection, so the record is shown again to restore it.
    stateToControls(stateRecord());
  });
  // The tools' own edits too, since a commit may repair the captions.
  allEdits_ = getManager<RenderQueueManager>()->getStateObservable().subscribe([this](const StateRecord& record) {
    if (record.from_tool) selectFilm(record.captions);
  });
  likes_ = getManager<UIManager>()->likesObservable().subscribe([this](const LikesState& likes) {
    if (likes.filmProfileLikesChanged) updateLikeButton();
  });
}

void FilmProfileTool::stateToControls(const StateRecord& record) {
  Tool::stateToControls(record);
  selectFilm(record.captions);
}

void FilmProfileTool::controlsToState() {
  Tool::controlsToState();
  // While the film is not in the shown group its caption is left empty, and the commit fills it in again.
  stateRecord().captions.film_caption = profileBox_->currentText().toStdString();
  stateRecord().captions.film_group = typeBox_->currentText().toStdString();
}

void FilmProfileTool::handleReset() {
  fillFilmTypes();
  resetState();
  // The captions are not slider values, so the default film and group are put back by hand, before
  // the commit, and one commit carries the whole reset.
  const StateCaptions first = makeDefaultStateRecord().captions;
  stateRecord().captions.film_caption = first.film_caption;
  stateRecord().captions.film_group = first.film_group;
  commitState();
}

// The first commit of a choice has no flags, so that the film list and the other panels follow it.

void FilmProfileTool::handleFilmTypeChange() {
  // At this point `film_caption` still names the film of the old group. If the new group lacks it,
  // the profile box ends up without a selection.
  stateRecord().captions.film_group = typeBox_->currentText().toStdString();
  commitState();
  handleValueAction();
}

void FilmProfileTool::handleFilmProfileChange() {
  stateRecord().captions.film_caption = profileBox_->currentText().toStdString();
  commitState();
  handleValueAction();
}

void FilmProfileTool::fillFilmTypes() {
  const auto library = getManager<FilmProfileManager>();
  typeBox_->clear();
  for (const std::string group : FilmProfileManager::group_names) {
    // Empty groups are left out, except the favourites, which stay on offer before anything has
    // been liked.
    if (group == FilmProfileManager::favorites_group || !library->getGroupProfiles(group).empty()) {
      typeBox_->addItem(QString::fromStdString(group));
    }
  }
}

void FilmProfileTool::fillProfiles() {
  profileBox_->clear();
  // Depends on the type box, so select the group before calling this.
  const std::string group = typeBox_->currentText().toStdString();
  for (const auto& [id, caption] : getManager<FilmProfileManager>()->getGroupProfiles(group)) {
    profileBox_->addItem(QString::fromStdString(caption));
  }
}

void FilmProfileTool::selectFilm(const StateCaptions& captions) {
  // Without a library nothing could be found and both complaints would be logged for nothing. The
  // subscription to the film library selects the film once profiles arrive.
  if (!getManager<FilmProfileManager>()->hasProfiles()) return;
  // A record that names no group leaves the group and its film list as they are.
  if (!captions.film_group.empty()) {
    select(*typeBox_, captions.film_group, "Film type is incorrect");
    fillProfiles();
  }
  select(*profileBox_, captions.film_caption, "Film index is incorrect");
  updateLikeButton();
}

void FilmProfileTool::updateLikeButton() {
  // Asks about the record's film and not the box's text, which is empty while the film is outside
  // the shown group.
  likeBox_->setChecked(getManager<SettingsManager>()->isFavoriteProfile(stateRecord().captions.film_caption));
}

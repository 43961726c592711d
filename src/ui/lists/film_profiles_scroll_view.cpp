/*
 * Keeps the list in step with the film library, the edited state and the likes through three
 * subscriptions. Library and state changes rebuild the entries for the current film group, and a
 * chosen film goes back into the render queue's record and is committed.
 */
#include "ui/lists/film_profiles_scroll_view.h"

#include "app/constants.h"
#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/render/thumbnail_builder.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"

FilmProfilesScrollView::FilmProfilesScrollView(QWidget* parent)
    : IconsScrollView(ThumbnailBuilder::kindFilm, velantor::command_toggle_like_film_profile, parent) {
  films_ = getManager<FilmProfileManager>()->getObservable().subscribe([this](const FilmProfilesState&) {
    rebuild(getManager<RenderQueueManager>()->stateRecord().captions.film_group);
  });
  edits_ = getManager<RenderQueueManager>()->getStateObservable().subscribe([this](const StateRecord& record) {
    // The entries must be in place before one of them is selected and scrolled to.
    rebuild(record.captions.film_group);
    select(record.captions.film_caption);
    scrollToSelection();
  });
  likes_ = getManager<UIManager>()->likesObservable().subscribe([this](const LikesState& likes) {
    if (likes.filmProfileLikesChanged) refreshLikes();
  });
}

void FilmProfilesScrollView::rebuild(const std::string& group) {
  const auto library = getManager<FilmProfileManager>();
  setVisible(library->hasProfiles());
  // An empty library only hides the view; the earlier entries stay in it.
  if (!library->hasProfiles()) return;

  std::vector<Entry> entries;
  for (const auto& [id, caption] : library->getGroupProfiles(group)) {
    // The caption serves as key because selection and likes look a film up by it.
    entries.push_back({.key = caption, .caption = caption, .style = filmItemStyle()});
  }
  setEntries(entries);
}

bool FilmProfilesScrollView::isLiked(const std::string& caption) const {
  return getManager<SettingsManager>()->isFavoriteProfile(caption);
}

void FilmProfilesScrollView::itemSelected(const std::string& caption) {
  const auto renderQueue = getManager<RenderQueueManager>();
  // A reference, so the assignment below edits the queue's own record; choosing the film already
  // in use commits nothing.
  std::string& edited = renderQueue->stateRecord().captions.film_caption;
  if (edited == caption) return;
  edited = caption;
  renderQueue->commit();
}

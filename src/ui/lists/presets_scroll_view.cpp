/*
 * Fills the shared two-column list with presets and turns a click into a change of the edit. UI
 * states and changes of the preset list both end in rebuild(), which hands fresh entries to the
 * base class and then highlights the selected path; a change of likes touches only the stars. In
 * the other direction itemSelected() stores the path, publishes the state and applies the preset.
 */
#include "ui/lists/presets_scroll_view.h"

#include "app/constants.h"
#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/manager_registry.h"
#include "app/render/thumbnail_builder.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"

PresetsScrollView::PresetsScrollView(QWidget* parent)
    : IconsScrollView(ThumbnailBuilder::kindPreset, velantor::command_toggle_like_preset, parent) {
  const auto ui = getManager<UIManager>();
  // Separate from the base class's private subscription of the same name, which looks after the
  // thumbnails; both stay active.
  uiStates_ = ui->uiStateObservable().subscribe([this](const UIState&) { rebuild(); });
  likes_ = ui->likesObservable().subscribe([this](const LikesState& likes) {
    if (likes.presetLikesChanged) refreshLikes();
  });
  presets_ = getManager<PresetsManager>()->presetsObservable().subscribe([this](const PresetsState&) { rebuild(); });
}

IconsScrollView::Entry PresetsScrollView::entryFor(const PresetEntry& preset) {
  Entry entry{.key = preset.path, .caption = preset.caption, .style = presetItemStyle()};
  if (preset.kind == PresetsManager::kindOriginal) {
    entry.style = specialPresetItemStyle(ActionKind::original);
  } else if (preset.kind == PresetsManager::kindLast) {
    entry.style = specialPresetItemStyle(ActionKind::resetSession);
    entry.subCaption = preset.record.captions.film_caption;
  } else if (!preset.creator.empty()) {
    entry.subCaption = "by " + preset.creator;
  }
  return entry;
}

void PresetsScrollView::rebuild() {
  setVisible(getManager<FilmProfileManager>()->hasProfiles());
  std::vector<Entry> entries;
  for (const PresetEntry& preset : getManager<PresetsManager>()->shownPresets()) entries.push_back(entryFor(preset));
  setEntries(entries);
  // Comes after setEntries(), since replaced items start without a highlight.
  select(getManager<UIManager>()->uiState().selectedPreset);
}

bool PresetsScrollView::isLiked(const std::string& path) const {
  return getManager<SettingsManager>()->isFavoritePreset(path);
}

void PresetsScrollView::itemSelected(const std::string& path) {
  // The selected preset is not applied again, so the edits made since then survive a stray click.
  const auto ui = getManager<UIManager>();
  if (ui->uiState().selectedPreset == path) return;
  // Stored before publishing, because rebuild() runs on that publication and highlights the path
  // it finds here.
  ui->uiState().selectedPreset = path;
  ui->publishUIState();
  getManager<PresetsManager>()->applyPreset(path);
}

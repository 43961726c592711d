/*
 * Changes what the editor shows: panels, the selected film or preset, the comparison with the
 * original and the overlays. The panel and preview commands write to the shared `UIState` in place
 * and then publish it. Stepping through films or presets also changes the edit, while the
 * histogram and clipping commands commit it unchanged to get a new render.
 */
#include "commands/view_commands.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"

namespace {

// Added to an index as it stands, so the values matter.
enum Step { previous = -1, next = 1 };

UIState& uiState() { return getManager<UIManager>()->uiState(); }
void publish() { getManager<UIManager>()->publishUIState(); }

void showFunctionPanel(const std::string& page) {
  uiState().functionPanel = page;
  uiState().clientPanel = velantor::client_panel_preview;
  publish();
}

/// Moves `current` to the key of the neighbouring entry. It stays at the ends of the list, and when it is not listed.
template <class Entry>
void stepThrough(const std::vector<Entry>& list, std::string Entry::*key, std::string& current, Step step) {
  // In a list of three, `next` from index 2 aims at 3 and is refused. An unlisted `current` is
  // found at the end, index 3, from where `previous` would aim at the valid index 2, hence the
  // separate test for `end`.
  const auto found = std::ranges::find(list, current, key);
  const auto target = found - list.begin() + step;
  if (found != list.end() && target >= 0 && target < std::ssize(list)) current = list[target].*key;
}

void stepThroughFilms(Step step) {
  const auto renderQueue = getManager<RenderQueueManager>();
  StateCaptions& captions = renderQueue->stateRecord().captions;
  const auto films = getManager<FilmProfileManager>()->getGroupProfiles(captions.film_group);
  stepThrough(films, &FilmProfileManager::GroupProfiles::value_type::second, captions.film_caption, step);
  // Commits even at the end of the list, where the caption has not changed.
  renderQueue->commit();
}

void stepThroughPresets(Step step) {
  const auto presets = getManager<PresetsManager>();
  stepThrough(presets->shownPresets(), &PresetEntry::path, uiState().selectedPreset, step);
  publish();
  presets->applyPreset(uiState().selectedPreset);
}

/// For a change of the UI state that the render depends on.
void renderAgainAndPublish() {
  const auto renderQueue = getManager<RenderQueueManager>();
  // Keeps `UndoManager` from recording this commit, as the edit itself is the same.
  renderQueue->stateRecord().no_undo = true;
  renderQueue->commit();
  publish();
}

}  // namespace

void ActivatePreviewOriginalCommand::run() {
  uiState().previewOriginal = true;
  publish();
}

void DeactivatePreviewOriginalCommand::run() {
  uiState().previewOriginal = false;
  publish();
}

void SwitchFunctionPanelCommand::run() {
  UIState& state = uiState();
  if (state.functionPanel == velantor::function_panel_none) {
    state.functionPanel = state.lastFunctionPanel;
  } else {
    // Going from films to none leaves films in `lastFunctionPanel`, which the next run restores.
    state.lastFunctionPanel = std::exchange(state.functionPanel, velantor::function_panel_none);
  }
  publish();
}

void ShowProfilesCommand::run() { showFunctionPanel(velantor::function_panel_profiles); }
void ShowPresetsCommand::run() { showFunctionPanel(velantor::function_panel_presets); }

void HideProfilesCommand::run() {
  uiState().functionPanel = velantor::function_panel_none;
  publish();
}

void SelectPrevProfileCommand::run() { stepThroughFilms(previous); }
void SelectNextProfileCommand::run() { stepThroughFilms(next); }
void SelectPrevPresetCommand::run() { stepThroughPresets(previous); }
void SelectNextPresetCommand::run() { stepThroughPresets(next); }

void SwitchHistogramCommand::run() {
  std::string& page = uiState().utilityPanel;
  page = page == velantor::utility_panel_histogram ? velantor::utility_panel_none : velantor::utility_panel_histogram;
  renderAgainAndPublish();
}

void SwitchClippingCommand::run() {
  uiState().showClipping = !uiState().showClipping;
  // Unlike the choice of the histogram, this one is also written to the settings.
  getManager<SettingsManager>()->showClipping = uiState().showClipping;
  renderAgainAndPublish();
}

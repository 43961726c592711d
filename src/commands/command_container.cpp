/*
 * Fills the table of commands and works out which of them may run at the moment. `CommandManager`
 * registers them once, in its constructor, and from then on finds them by name or walks the table
 * for a key event. The flags are worked out afresh from the UI state, the undo history and the
 * integrity check. Several commands share a key, and only their flags, their trigger or a held
 * modifier keep them apart, so a new key has to be checked against both functions.
 */
#include "commands/command_container.h"

#include "app/constants.h"
#include "app/integrity_manager.h"
#include "app/library/presets_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/ui_state.h"
#include "commands/preset_commands.h"
#include "commands/session_commands.h"
#include "commands/undo_manager.h"
#include "commands/view_commands.h"

namespace {

/// A Latin letter in both cases, and the capital that lies on the same key of the Russian layout.
std::set<int> letter(char latin, char16_t cyrillic) { return {latin, latin - 'A' + 'a', cyrillic}; }

}  // namespace

// The type in angle brackets supplies `run`, the description everything else. The name is the key
// of the table, so a second entry under the same name would silently replace the first.
void CommandContainer::registerAll() {
  constexpr auto anywhere = CommandDescription::anywhere;

  add<ApplyPluginCommand>({.name = velantor::command_apply_plugin,
                           .title = "OK",
                           .tooltip = "Apply Velantor",
                           .keys = {Qt::Key_Return, Qt::Key_Enter},
                           .setButtonText = true});
  add<CancelPluginCommand>({.name = velantor::command_cancel_plugin,
                            .title = "Cancel",
                            .tooltip = "Discard all changes and close Velantor",
                            .setButtonText = true});
  // `letter('R', u'К')` yields 82, 114 and 1050: the capital, the small letter 32 places on, and
  // the Cyrillic capital, so the shortcut works in either layout.
  add<ResetAllCommand>(
      {velantor::command_reset_all, "Reset All", "Reset all settings to the defaults", letter('R', u'К')});
  add<ApplyLastStateCommand>({velantor::command_restore_last_session, "Restore last used settings",
                              "Restore last used settings", letter('L', u'Д')});
  add<UndoCommand>({velantor::command_undo, "Undo", "Undo last edit", letter('Z', u'Я')});
  // Shares its letter with Undo, and both can be active at once in the middle of the history. The
  // fifth field, Shift, is what tells them apart.
  add<RedoCommand>({velantor::command_redo, "Redo", "Redo last edit", letter('Z', u'Я'), {Qt::Key_Shift}});
  add<ShowSettingsCommand>({velantor::command_show_settings, "Show Settings", "Show Settings", letter('S', u'Ы')});
  add<LaunchMoskarinCommand>({velantor::command_launch_moskarin, "Update film profiles", "Update film profiles"});
  add<ReinitReloadedProfilesCommand>({velantor::command_reinit_reloaded_profiles});

  add<SwitchFunctionPanelCommand>({velantor::command_function_panel, "Left Panel", "Show/Hide Left Panel"});
  // Q both opens and closes this panel, by way of two commands. `updateFlags` makes Show active
  // while the films are hidden and Hide while they are shown, so a press reaches just one of them.
  // W works likewise for the presets.
  add<ShowProfilesCommand>({.name = velantor::command_show_profiles,
                            .title = "Profiles",
                            .tooltip = "Open Film Profiles panel",
                            .keys = letter('Q', u'Й'),
                            .focus = anywhere});
  add<ShowPresetsCommand>({.name = velantor::command_show_presets,
                           .title = "Presets",
                           .tooltip = "Open Presets panel",
                           .keys = letter('W', u'Ц'),
                           .focus = anywhere});
  add<HideProfilesCommand>({.name = velantor::command_hide_profiles, .keys = letter('Q', u'Й'), .focus = anywhere});
  add<HidePresetsCommand>({.name = velantor::command_hide_presets, .keys = letter('W', u'Ц'), .focus = anywhere});
  // Space is held to see the original. The press starts it and the release ends it, so both
  // commands can stay active, being told apart by `trigger`.
  add<ActivatePreviewOriginalCommand>({.name = velantor::command_activate_preview_original, .keys = {Qt::Key_Space}});
  add<DeactivatePreviewOriginalCommand>(
      {.name = velantor::command_deactivate_preview_original, .keys = {Qt::Key_Space}, .trigger = QEvent::KeyRelease});
  // Up and Down are registered twice, for films and for presets. As `functionPanel` holds one page
  // at a time, at most one pair is active, and with neither page open the arrows pass these
  // commands by.
  add<SelectPrevProfileCommand>({.name = velantor::command_sel_prev_profile, .keys = {Qt::Key_Up}});
  add<SelectNextProfileCommand>({.name = velantor::command_sel_next_profile, .keys = {Qt::Key_Down}});
  add<SelectPrevPresetCommand>({.name = velantor::command_sel_prev_preset, .keys = {Qt::Key_Up}});
  add<SelectNextPresetCommand>({.name = velantor::command_sel_next_preset, .keys = {Qt::Key_Down}});
  add<SwitchHistogramCommand>(
      {velantor::command_switch_histogram, "Inspector", "Show or hide inspector", letter('I', u'Ш')});
  add<SwitchClippingCommand>(
      {velantor::command_switch_clipping, "Clipping", "Show or hide clipping", letter('U', u'Г')});

  add<AddNewPresetCommand>({.name = velantor::command_add_new_preset,
                            .tooltip = "Create new Preset with current settings",
                            .keys = letter('A', u'Ф')});
  add<DeletePresetCommand>(
      {.name = velantor::command_delete_preset, .tooltip = "Delete selected Preset", .keys = {Qt::Key_Backspace}});
  add<ImportPresetCommand>({.name = velantor::command_import_preset, .tooltip = "Import Preset"});
  add<ExportPresetCommand>({.name = velantor::command_export_preset, .tooltip = "Export Preset"});
  add<ToggleLikeFilmProfileCommand>({velantor::command_toggle_like_film_profile});
  add<ToggleLikePresetCommand>({velantor::command_toggle_like_preset});

  // These only emit `act`, or lend their tooltip and flags to controls that do their own work.
  add({velantor::command_fixed_zoom, "Fixed Zoom", "Zoom to fit / Zoom to 100%"});
  add({velantor::command_show_preview, "Show Preview", "Preview Before/After"});
  add({.name = velantor::command_remove_edit_focus,
       .keys = {Qt::Key_Tab},
       .focus = CommandDescription::onlyInLineEdit});
  add({velantor::command_state_editor});
  add({.name = velantor::command_print_stats, .keys = {'P', 'p'}});
}

std::shared_ptr<Command> CommandContainer::get(const std::string& name) const {
  // `find` leaves the table alone, whereas `operator[]` would add an empty entry for an unknown
  // name, which `updateFlags` would later dereference.
  const auto found = commands_.find(name);
  if (found != commands_.end()) return found->second;
  logError(velantor::log_category_cmdmgr, "Command not found:", name);
  return nullptr;
}

void CommandContainer::updateFlags(const UIState& uiState) {
  // `active` decides whether `CommandManager::handleKey` offers the command a key event. `onlyIf`
  // takes `enabled` down with it, while `activeIf` gives up the keys alone, so a command whose
  // page is already open still counts as enabled.
  const auto onlyIf = [](bool condition) { return CommandFlags{.active = condition, .enabled = condition}; };
  const auto activeIf = [](bool condition) { return CommandFlags{.active = condition, .enabled = true}; };

  const auto history = getManager<UndoManager>();
  const bool filmsShown = uiState.functionPanel == velantor::function_panel_profiles;
  const bool presetsShown = uiState.functionPanel == velantor::function_panel_presets;
  const bool presetSelected = !uiState.selectedPreset.empty();
  // Tells which category is on show, not what kind the selected preset is. A bundled preset can
  // stay selected under another category, so `DeletePresetCommand` checks the kind again.
  const bool ownPresetsShown = uiState.presetsCategory == PresetsManager::categoryMy ||
                               uiState.presetsCategory == PresetsManager::categoryImported;

  // Every other command is always active and enabled.
  const std::map<std::string, CommandFlags> conditional{
      {velantor::command_show_profiles, activeIf(!filmsShown)},
      {velantor::command_hide_profiles, activeIf(filmsShown)},
      {velantor::command_sel_prev_profile, activeIf(filmsShown)},
      {velantor::command_sel_next_profile, activeIf(filmsShown)},
      {velantor::command_show_presets, activeIf(!presetsShown)},
      {velantor::command_hide_presets, activeIf(presetsShown)},
      {velantor::command_sel_prev_preset, activeIf(presetsShown)},
      {velantor::command_sel_next_preset, activeIf(presetsShown)},
      {velantor::command_export_preset, activeIf(presetSelected)},
      {velantor::command_delete_preset, onlyIf(presetSelected && ownPresetsShown)},
      {velantor::command_undo, onlyIf(history->canUndo())},
      {velantor::command_redo, onlyIf(history->canRedo())},
      {velantor::command_apply_plugin, onlyIf(getManager<IntegrityManager>()->readyOrResolve())},
      {velantor::command_print_stats, {.active = true, .enabled = false}},
  };
  // Sets the flags of the whole table, so nothing lingers from an earlier state. A name in
  // `conditional` that was not registered has no effect.
  for (const auto& [name, command] : commands_) {
    const auto found = conditional.find(name);
    command->setFlags(found == conditional.end() ? onlyIf(true) : found->second);
  }
}

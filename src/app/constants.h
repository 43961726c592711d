/*
 * Holds the shared text keys for panels, preview modes, special presets, tools and commands. As
 * inline variables they are one object each across the program, and a global in a file that
 * includes this header first may be built from them. Using the constant and not a copy of its text
 * turns a misspelt key into a build error, where a misspelt text would just fail to match.
 */
#pragma once

#include <string>

// The keys that components compare by value. Those in the settings file must never change.
namespace velantor {

// Pages of the keyed panels. The empty key hides a panel.
inline const std::string client_panel_preview = "Client Panel Preview";
// The start-up in full mode puts the preview page back, so an editor that was closed on this page
// does not open on it.
inline const std::string client_panel_settings = "Client Panel Settings";
inline const std::string function_panel_none;
inline const std::string function_panel_profiles = "Function Panel Profiles";
inline const std::string function_panel_presets = "Function Panel Presets";
inline const std::string utility_panel_none;
// Unlike the function panel's keys, this one does not carry the name of its panel, so a key cannot
// be put together from a panel name and a page name.
inline const std::string utility_panel_histogram = "Histogram";

inline const std::string preview_render_hardware = "Hardware Accelerated";
// IntegrityManager::init() sets this mode after it loads the settings, so each start begins with
// it whatever was saved.
inline const std::string preview_render_native = "OS Native";
// The words in brackets belong to the key. Rewording them as if they were only a label would break
// the match with a saved value.
inline const std::string preview_render_both = "Both (experimental, two views)";

// Stand in for the paths of the two presets that have no file of their own.
inline const std::string preset_last_session = "Last Session Preset";
inline const std::string preset_original = "Original Preset";

// The keys under which the settings keep whether a tool is expanded.
inline const std::string tool_film_profiles = "Film Profiles Tool";
// Renaming one of these keys, even to correct its wording, loses the saved expanded state, because
// the old entry is no longer found under the new text.
inline const std::string tool_presets = "Presets Tool";
inline const std::string tool_source = "Source Tool";
inline const std::string tool_expand = "Expand Tool";
inline const std::string tool_print = "Print Tool";
inline const std::string tool_color_head = "Color Head Tool";
inline const std::string tool_film_grain = "Film Grain Tool";
inline const std::string tool_halation = "Halation Tool";
inline const std::string tool_bloom = "Bloom Tool";
inline const std::string tool_vignette = "Vignette Tool";
inline const std::string tool_film_compression = "Film Compression Tool";
inline const std::string tool_film_developer = "Film Developer Tool";
inline const std::string tool_film_damage = "Film Damage Tool";
inline const std::string tool_folder_list = "Folder List Tool";

// The command keys go to CommandManager::execute() as text. Two commands must not share a text,
// since nothing else tells them apart.
inline const std::string command_reset_all = "ResetAll";
inline const std::string command_undo = "Undo";
inline const std::string command_redo = "Redo";
inline const std::string command_restore_last_session = "RestoreLastSession";
inline const std::string command_fixed_zoom = "FixedZoom";
inline const std::string command_show_preview = "ShowPreview";
inline const std::string command_function_panel = "FunctionPanel";
inline const std::string command_show_profiles = "ShowProfiles";
inline const std::string command_hide_profiles = "HideProfiles";
inline const std::string command_show_presets = "ShowPresets";
inline const std::string command_hide_presets = "HidePresets";
inline const std::string command_activate_preview_original = "ActivatePreviewOriginal";
inline const std::string command_deactivate_preview_original = "DeactivatePreviewOriginal";
inline const std::string command_remove_edit_focus = "RemoveEditFocus";
inline const std::string command_add_new_preset = "AddNewPreset";
inline const std::string command_delete_preset = "DeletePreset";
inline const std::string command_import_preset = "ImportPreset";
inline const std::string command_export_preset = "ExportPreset";
inline const std::string command_sel_prev_profile = "SelPrevProfile";
inline const std::string command_sel_next_profile = "SelNextProfile";
inline const std::string command_sel_prev_preset = "SelPrevPreset";
inline const std::string command_sel_next_preset = "SelNextPreset";
inline const std::string command_state_editor = "StateEditor";
inline const std::string command_switch_histogram = "SwitchHistogram";
inline const std::string command_switch_clipping = "SwitchClipping";
inline const std::string command_print_stats = "PrintStats";
inline const std::string command_toggle_like_film_profile = "ToggleLikeFilmProfile";
inline const std::string command_toggle_like_preset = "ToggleLikePreset";
// FilmProfileManager::load() runs this after the new library is in place and before it publishes
// the film list, so code that answers the command already reads the new films.
inline const std::string command_reinit_reloaded_profiles = "ReinitReloadedProfiles";
inline const std::string command_apply_plugin = "ApplyPlugin";
inline const std::string command_cancel_plugin = "CancelPlugin";
inline const std::string command_show_settings = "ShowSettings";
// Besides other uses, this runs when the user accepts the question that reports missing film
// profiles.
inline const std::string command_launch_moskarin = "LaunchMoskarin";

}  // namespace velantor

/*
 * Keeps the preferences in one JSON file. A single serialize function both reads and writes it,
 * and the version number decides which fields take part. The setters and kill write the whole
 * file, while code that changes a member directly has to call save itself.
 */
#include "app/settings_manager.h"

#include "app/logger.h"
#include "base/files.h"
#include "base/folders.h"
#include "state/json_archive.h"

// After the archive, which sets cereal up.
#include <cereal/types/map.hpp>
#include <cereal/types/set.hpp>

using velantor::log_category_settin;

// Saving passes this number as the version, so it must rise with each new group of fields: a field
// marked since 12 would not be written while this says 11.
CEREAL_CLASS_VERSION(SettingsManager, 11)

template <class Archive>
void serialize(Archive& archive, SettingsManager& settings, std::uint32_t version) {
  // A file of version 4 is read up to the active tools; the presets category and all that came
  // later keep the values they had.
  const auto since = [&](std::uint32_t firstVersion, const char* key, auto& member) {
    if (version >= firstVersion) archive(cereal::make_nvp(key, member));
  };
  // The key texts and first versions are the file's format. Changing one breaks the reading of
  // files that are already saved.
  since(1, "show left panel", settings.showLeftPanel);
  since(1, "favorite profiles", settings.favoriteProfiles);
  since(1, "presets path", settings.presetsPath);
  since(1, "image path", settings.imagePath);
  since(1, "window x position", settings.windowX);
  since(1, "window y position", settings.windowY);
  since(1, "window width", settings.windowWidth);
  since(1, "window height", settings.windowHeight);
  since(1, "use fast preview", settings.useFastPreview);
  since(1, "fast preview setting", settings.fastPreviewSetting);
  since(1, "device id", settings.deviceId);
  since(1, "prefer shared memory", settings.preferSharedMemory);
  since(2, "presets sorting", settings.presetsSorting);
  since(2, "last preset creator", settings.lastPresetCreator);
  since(3, "show tooltips", settings.showTooltips);
  since(3, "high resolution grain", settings.highResolutionGrain);
  since(4, "active tools", settings.activeTools);
  since(5, "presets category", settings.presetsCategory);
  since(5, "bottom panel", settings.bottomPanel);
  since(6, "favorite presets", settings.favoritePresets);
  // A plain bool carries the value between the archive and the atomic in both directions. For a
  // file older than version 7 the old value is simply stored back.
  bool enableLog = settings.enableLog;
  since(7, "enable log", enableLog);
  settings.enableLog = enableLog;
  since(8, "function panel", settings.functionPanel);
  since(8, "utility panel", settings.utilityPanel);
  since(9, "window screen", settings.windowScreen);
  since(10, "show clipping", settings.showClipping);
  since(11, "preview render", settings.previewRender);
}

namespace {

// Repeating a call is harmless: insert ignores an element that is present, and erase one that is
// absent.
void setMember(std::set<std::string>& set, const std::string& element, bool member) {
  if (member) {
    set.insert(element);
  } else {
    set.erase(element);
  }
}

}  // namespace

void SettingsManager::init() {
  for (const std::string& key :
       {velantor::function_panel_profiles, velantor::tool_film_profiles, velantor::tool_presets, velantor::tool_source,
        velantor::tool_expand, velantor::tool_print, velantor::tool_color_head, velantor::tool_film_grain,
        velantor::tool_halation, velantor::tool_bloom, velantor::tool_vignette, velantor::tool_folder_list,
        velantor::tool_film_compression, velantor::tool_film_developer, velantor::tool_film_damage}) {
    // emplace leaves an existing entry alone, so these defaults do not replace a choice already in
    // the map.
    activeTools.emplace(key, true);
  }
  activeTools.emplace(velantor::function_panel_presets, false);
  logInfo(log_category_settin, "Initializing");
}

void SettingsManager::load() {
  logInfo(log_category_settin, "Loading");
  const auto document = velantor::read_file(velantor::settingsFilePath());
  // A true result from json::load means an error. A file that could not be read takes the same
  // path and leaves the members untouched.
  if (!document || velantor::json::load(*document, *this)) logInfo(log_category_settin, "Loading error");
}

void SettingsManager::save() {
  logInfo(log_category_settin, "Saving");
  if (const auto error = velantor::replace_file(velantor::settingsFilePath(), velantor::json::save("value0", *this))) {
    logError(log_category_settin, "Saving error", error.message());
  }
}

void SettingsManager::setFavoriteProfile(const std::string& caption, bool favorite) {
  setMember(favoriteProfiles, caption, favorite);
  save();
}

void SettingsManager::setFavoritePreset(const std::string& path, bool favorite) {
  setMember(favoritePresets, path, favorite);
  save();
}

bool SettingsManager::isToolActive(const std::string& key) const {
  const auto tool = activeTools.find(key);
  return tool == activeTools.end() || tool->second;
}

void SettingsManager::setToolActive(const std::string& key, bool active) {
  // Adds an unknown key, which from then on is answered from the map.
  activeTools[key] = active;
  save();
}

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/manager_base.h"
#include "base/subject.h"
#include "state/preset_entry.h"

class FilmProfileManager;
class RenderQueueManager;
class SettingsManager;
class UIManager;

/// Keeps every preset in memory, and publishes those of the category that the UI state names. GUI thread only.
class PresetsManager final : public ManagerBase {
 public:
  /// Keys with their labels, in the order in which they are offered.
  using Choices = std::vector<std::pair<std::string, std::string>>;

  enum DeleteResult { deleted, fileMissing, notRemoved };

  static inline const std::string kindOriginal = "fixed_original_preset";
  static inline const std::string kindLast = "fixed_last_preset";
  static inline const std::string kindBranded = "branded_preset";
  static inline const std::string kindMy = "my_preset";
  static inline const std::string kindImported = "imported_preset";

  static inline const std::string sortNewerFirst = "newer_first";
  static inline const std::string sortOlderFirst = "older_first";
  static inline const std::string sortByName = "name_ascending";
  static inline const Choices sorts{
      {sortNewerFirst, "Newer first"}, {sortOlderFirst, "Older first"}, {sortByName, "Sort by name"}};

  static inline const std::string categoryBranded = "branded_presets";
  static inline const std::string categoryMy = "my_presets";
  static inline const std::string categoryImported = "imported_presets";
  static inline const std::string categoryAll = "all_presets";
  static inline const std::string categoryFavorites = "favorite_presets";
  static inline const Choices categories{{categoryFavorites, "Favorites"},
                                         {categoryAll, "All Presets"},
                                         {categoryMy, "My Presets"},
                                         {categoryBranded, "Velantor Team"},
                                         {categoryImported, "Imported Presets"}};

  // -1 for an unknown key, and an empty key for an index outside the list.
  static int sortIndex(const std::string& key);
  static int categoryIndex(const std::string& key);
  static std::string sortKey(int index);
  static std::string categoryKey(int index);

  PresetsManager();

  void init() override;
  int priority() const override { return 4; }
  std::string name() const override { return "Presets Manager"; }

  /// Any preset, shown or not; null for an unknown path. Valid until one is saved or deleted.
  const PresetEntry* findPreset(const std::string& path) const;
  const std::vector<PresetEntry>& shownPresets() const { return shown_; }
  /// The shown preset that the UI state selects, or an entry with an empty path.
  const PresetEntry& selectedPreset() const;
  velantor::Observable<PresetsState>& presetsObservable() { return shownSubject_; }

  /// The sorted presets of a category, with `pinFixed` behind the two fixed ones. Unless `quiet`, they become the
  /// shown list, which is published when it has changed.
  std::vector<PresetEntry> buildPresetList(const std::string& category, const std::string& sort, bool quiet,
                                           bool pinFixed);

  /// Writes a new file for an own or an imported preset and sets the entry's `date`, `time` and `path`. It is shown
  /// from the next publication of the UI state.
  bool saveNewPreset(PresetEntry& entry);
  /// Removes only the user's own and imported presets. Publishes the shown list whatever the result.
  DeleteResult deletePreset(const std::string& path);
  /// Makes the preset the edit and commits it. An unknown path changes nothing.
  void applyPreset(const std::string& path);

 private:
  void loadFixedPresets();
  void loadPresetsFolder(const std::string& kind, const std::string& folder);
  void fillMissingCaptions();
  bool belongsTo(const PresetEntry& entry, const std::string& category) const;
  DeleteResult removePreset(const std::string& path);

  std::vector<PresetEntry> presets_;
  std::vector<PresetEntry> shown_;
  PresetEntry originalPreset_;
  PresetEntry lastEditsPreset_;
  velantor::Subject<PresetsState> shownSubject_;

  std::shared_ptr<SettingsManager> settings_;
  std::shared_ptr<FilmProfileManager> filmProfiles_;
  std::shared_ptr<RenderQueueManager> renderQueue_;
  std::shared_ptr<UIManager> ui_;
  velantor::Subscription uiStates_;
};

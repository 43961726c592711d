#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>

#include "app/constants.h"
#include "app/manager_base.h"

/// The user's preferences and their file. Whoever changes a member calls `save`. All but `enableLog` belong to the GUI
/// thread.
class SettingsManager final : public ManagerBase {
 public:
  void init() override;
  void kill() override { save(); }
  int priority() const override { return 1; }
  std::string name() const override { return "Settings Manager"; }

  /// A file that cannot be read to its end leaves what was read before the failure.
  void load();
  /// A failure is logged and leaves the old file.
  void save();

  // The three setters save.
  bool isFavoriteProfile(const std::string& caption) const { return favoriteProfiles.contains(caption); }
  void setFavoriteProfile(const std::string& caption, bool favorite);
  bool isFavoritePreset(const std::string& path) const { return favoritePresets.contains(path); }
  void setFavoritePreset(const std::string& path, bool favorite);
  /// Whether the tool is expanded, which an unknown one is.
  bool isToolActive(const std::string& key) const;
  void setToolActive(const std::string& key, bool active);

  std::set<std::string> favoriteProfiles;  ///< Film captions.
  std::set<std::string> favoritePresets;   ///< Preset paths.
  std::map<std::string, bool> activeTools;
  std::string presetsPath;  ///< The folder of the last import or export.
  std::string lastPresetCreator;

  // -1 until the window has been closed once.
  int windowX = -1;
  int windowY = -1;
  int windowWidth = -1;
  int windowHeight = -1;
  int windowScreen = -1;

  std::string deviceId;  ///< The name of the chosen device.
  bool preferSharedMemory = true;
  bool showTooltips = true;
  bool highResolutionGrain = true;
  std::atomic<bool> enableLog = false;

  // Mirrored by the `UIState`.
  std::string functionPanel;
  std::string utilityPanel = velantor::utility_panel_histogram;
  std::string presetsSorting;
  std::string presetsCategory;
  std::string previewRender;
  bool showClipping = false;

  // Part of the file's format, and read by nothing.
  std::string imagePath;
  bool showLeftPanel = true;
  bool bottomPanel = true;
  bool useFastPreview = true;
  int fastPreviewSetting = 1;
};

#pragma once

#include <string>

#include "app/constants.h"

enum class ZoomMode {
  Fit = 1,
  ActualPixels = 2,
  Free = 3,  ///< Set in the view itself, by the wheel or a double click.
};

/// What the user interface shows, apart from the edit itself.
struct UIState {
  std::string selectedPreset;  ///< A preset's path; empty for none.
  std::string presetsSorting;
  std::string presetsCategory;
  bool showPreview = true;       ///< The before/after button: false shows the unedited picture.
  bool previewOriginal = false;  ///< The key that shows the unedited picture is held.
  ZoomMode zoomMode = ZoomMode::Fit;
  std::string functionPanel;
  std::string lastFunctionPanel;  ///< The page that a hidden function panel comes back with.
  std::string clientPanel = velantor::client_panel_preview;
  std::string utilityPanel = velantor::utility_panel_histogram;
  std::string previewRender = velantor::preview_render_hardware;
  bool showClipping = false;

  // These last for one publication.
  bool zoomChanged = false;  ///< The view set the zoom itself, so `zoomMode` is not to be applied again.
  bool keepPresetsScroll = false;
  bool profilesReloaded = false;
};

/// Tells which favourites have changed. Both flags last for one publication.
struct LikesState {
  bool filmProfileLikesChanged = false;
  bool presetLikesChanged = false;
};

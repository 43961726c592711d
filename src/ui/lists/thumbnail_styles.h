#pragma once

#include <QString>

/// The picture that marks one of the two fixed presets.
enum class ActionKind { none, original, resetSession };

/// The geometry, in pixels, and the unselected look of an item of the film or the preset list.
struct ThumbnailItemStyle {
  int itemWidth = 124;  ///< Also the side of the thumbnail.
  int itemHeight = 180;
  int imageSize = 120;  ///< The side of the thumbnail while the item is selected, which leaves room for a frame.
  int captionMargin = 5;
  int captionY = 130;
  int captionHeight = 54;
  int subCaptionY = 189;
  int subCaptionHeight = 15;  ///< One line, with its descenders.
  ActionKind actionKind = ActionKind::none;
  int actionX = 0;
  int actionY = 0;
  bool hasSubCaption = false;
  QString styleSheet = "QWidget {background-color: none; border: 0; border-radius: 0px;}";
};

inline ThumbnailItemStyle filmItemStyle() { return {}; }

inline ThumbnailItemStyle presetItemStyle() { return {.itemHeight = 210, .hasSubCaption = true}; }

inline ThumbnailItemStyle specialPresetItemStyle(ActionKind actionKind) {
  ThumbnailItemStyle style = presetItemStyle();
  style.subCaptionY = 165;
  style.subCaptionHeight = 40;
  style.actionKind = actionKind;
  style.actionX = 80;
  style.actionY = 123;
  style.styleSheet = "QWidget {background-color: rgb(60, 60, 60); border: 0; border-radius: 0px;}";
  return style;
}

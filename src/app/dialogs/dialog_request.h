#pragma once

#include <functional>
#include <memory>
#include <string>

struct PresetEntry;

enum class DialogType { InfoBox, ConfirmDeletePreset, PresetInfo, ErrorBox, UpdateQuestion };

struct DialogMessage {
  std::string message;                    ///< Plain text.
  std::shared_ptr<PresetEntry> argument;  ///< The entry that a `PresetInfo` dialog fills in.
};

/// The user's answer to a dialog.
struct WindowResult {
  bool accepted = false;
  std::string rewrittenPreset;  ///< From `PresetInfo`: the path of the preset that the new one replaces, if any.
};

using DialogCallback = std::function<void(const WindowResult&)>;

struct DialogRequest {
  DialogType type;
  DialogMessage message;
  DialogCallback callback;  ///< May be empty.
};

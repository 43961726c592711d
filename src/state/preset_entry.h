#pragma once

#include <QDateTime>
#include <string>
#include <vector>

#include "state/state_record.h"

/// One preset in memory.
struct PresetEntry {
  QDateTime date;
  StateRecord record;
  std::string caption;
  std::string creator;
  std::string time;  ///< A count of seconds in decimal, which is sorted as text.
  std::string path;  ///< The preset's identity: its file, or the name of one of the two fixed entries.
  std::string kind;  ///< Where it comes from: one of the presets manager's kind keys.

  PresetEntry() = default;
  explicit PresetEntry(const StateRecord& record) : record(record) {}
};

/// The list of presets that is shown.
struct PresetsState {
  std::vector<PresetEntry> presets;
};

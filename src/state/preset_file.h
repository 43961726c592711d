#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "base/error.h"
#include "state/preset_entry.h"
#include "state/state.h"

namespace velantor {

inline constexpr char preset_extension[] = ".vlpreset";

/// What a preset file says about its state.
struct Preset {
  struct Profile {
    std::string caption;
  };

  std::string caption;
  std::string creator;
  std::string time;
  std::string image;
  Profile film;
  Profile print;
};

namespace impl {

/// The content of a preset file. The folders of its profile references are neither written nor read.
struct PresetImpl : Preset {
  State state;
};

Expected<std::shared_ptr<PresetImpl>> read_preset_file(const std::string& path);
/// Keeps the old file when it fails.
Error write_preset_file(const std::shared_ptr<PresetImpl>& preset, const std::string& path);
void write_preset_json(std::ostream& stream, const PresetImpl& preset);

}  // namespace impl
}  // namespace velantor

/// Fills in what the file holds, in the current or in an older form. Leaves the entry as it is when it fails.
bool readPresetFile(PresetEntry& entry, const std::string& path);
bool writePresetFile(const PresetEntry& entry, const std::string& path);

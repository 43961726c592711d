#pragma once

#include "commands/command.h"

// The commands on preset files and on favourites.

/// Asks for a name, saves the edit as one of the user's presets and selects it.
struct AddNewPresetCommand final : Command {
  using Command::Command;
  void run() override;
};

/// Asks, and then deletes the preset that was selected when it asked.
struct DeletePresetCommand final : Command {
  using Command::Command;
  void run() override;
};

/// Copies a preset file into the imported presets and selects it, without applying it.
struct ImportPresetCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ExportPresetCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ToggleLikeFilmProfileCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ToggleLikePresetCommand final : Command {
  using Command::Command;
  void run() override;
};

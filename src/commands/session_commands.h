#pragma once

#include "commands/command.h"

// The commands on the edit as a whole.

/// Writes the result over the photograph and exits. After a failure the file is as it was and the editor stays open.
struct ApplyPluginCommand final : Command {
  using Command::Command;
  void run() override;
};

struct CancelPluginCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ResetAllCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ApplyLastStateCommand final : Command {
  using Command::Command;
  void run() override;
};

struct UndoCommand final : Command {
  using Command::Command;
  void run() override;
};

struct RedoCommand final : Command {
  using Command::Command;
  void run() override;
};

/// Binds the edit to the library that has just been loaded. It keeps its film, or else gets the first one.
struct ReinitReloadedProfilesCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ShowSettingsCommand final : Command {
  using Command::Command;
  void run() override;
};

/// Runs the profile updater, waits for it and loads the library again.
struct LaunchMoskarinCommand final : Command {
  using Command::Command;
  void run() override;
};

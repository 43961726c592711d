#pragma once

#include "commands/command.h"

// The commands that change what the window shows and which film or preset is selected.

struct ActivatePreviewOriginalCommand final : Command {
  using Command::Command;
  void run() override;
};

struct DeactivatePreviewOriginalCommand final : Command {
  using Command::Command;
  void run() override;
};

/// Hides the function panel, or brings back the page that it showed last.
struct SwitchFunctionPanelCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ShowProfilesCommand final : Command {
  using Command::Command;
  void run() override;
};

struct ShowPresetsCommand final : Command {
  using Command::Command;
  void run() override;
};

struct HideProfilesCommand final : Command {
  using Command::Command;
  void run() override;
};

using HidePresetsCommand = HideProfilesCommand;

struct SelectPrevProfileCommand final : Command {
  using Command::Command;
  void run() override;
};

struct SelectNextProfileCommand final : Command {
  using Command::Command;
  void run() override;
};

struct SelectPrevPresetCommand final : Command {
  using Command::Command;
  void run() override;
};

struct SelectNextPresetCommand final : Command {
  using Command::Command;
  void run() override;
};

struct SwitchHistogramCommand final : Command {
  using Command::Command;
  void run() override;
};

struct SwitchClippingCommand final : Command {
  using Command::Command;
  void run() override;
};

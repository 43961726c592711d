#pragma once

#include <map>
#include <memory>
#include <string>

#include "commands/command.h"

struct UIState;

/// The table of all commands, by name.
class CommandContainer {
 public:
  using Commands = std::map<std::string, std::shared_ptr<Command>>;

  void registerAll();

  /// Null, with a line in the log, for an unknown name.
  std::shared_ptr<Command> get(const std::string& name) const;
  const Commands& commands() const { return commands_; }

  /// Decides for every command whether it is active and enabled. No two active commands take the same key event.
  void updateFlags(const UIState& uiState);

 private:
  template <class Kind = Command>
  void add(const CommandDescription& description) {
    commands_[description.name] = std::make_shared<Kind>(description);
  }

  Commands commands_;
};

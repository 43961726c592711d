#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "app/manager_base.h"
#include "base/subject.h"
#include "commands/command.h"
#include "commands/command_container.h"

/// The way to the commands, for keys, for controls and by name. An unknown name is logged and otherwise ignored.
/// GUI thread only.
class CommandManager final : public QObject, public ManagerBase {
  Q_OBJECT

 public:
  CommandManager();

  void init() override;
  int priority() const override { return 4; }
  std::string name() const override { return "Command Manager"; }

  std::shared_ptr<Command> getCommand(const std::string& name) const { return container_.get(name); }
  /// Runs the command even while it is not active.
  void execute(const std::string& name);

  /// Binds the widget, unless it is null, as `Command::addWidget` does.
  void addControl(const std::string& name, QWidget* widget) { bind(name, widget); }
  /// Also calls the receiver's slot whenever the command runs.
  template <class Receiver, class Slot>
  void addControl(const std::string& name, QWidget* widget, Receiver* receiver, Slot slot) {
    if (const auto command = bind(name, widget)) connect(command.get(), &Command::act, receiver, std::move(slot));
  }

  /// Takes a Qt key and `QEvent::KeyPress` or `QEvent::KeyRelease`. True when a command took the event, and always for
  /// Shift and Control.
  bool handleKey(int key, int eventType);
  /// For when the window becomes active again, having missed the releases.
  void clearModifiers() { heldModifiers.clear(); }

 private:
  std::shared_ptr<Command> bind(const std::string& name, QWidget* widget);

  CommandContainer container_;
  velantor::Subscription uiStates_;
  velantor::Subscription edits_;
  velantor::Subscription errors_;
};

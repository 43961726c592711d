#pragma once

#include <string>

/// A long-lived service of which the `ManagerRegistry` makes one, on first use.
class ManagerBase {
 public:
  ManagerBase() = default;
  ManagerBase(const ManagerBase&) = delete;
  ManagerBase& operator=(const ManagerBase&) = delete;
  virtual ~ManagerBase() = default;

  /// Runs once the manager is registered, so it may ask for managers that in turn ask for this one.
  virtual void init() {}
  /// The shutdown hook. Managers that hold each other are never destroyed.
  virtual void kill() {}
  /// Managers are killed in ascending order of this level, 0 to 4.
  virtual int priority() const = 0;
  virtual std::string name() const = 0;
};

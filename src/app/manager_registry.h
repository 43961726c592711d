#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

#include "app/manager_base.h"

/// Makes, hands out and finally kills the managers. They are made on the GUI thread; any thread may look one up.
class ManagerRegistry {
 public:
  static ManagerRegistry& instance();
  ~ManagerRegistry();

  /// The manager of type `T`, made and initialised on first use. It is handed out while its `init` still runs.
  template <class T>
  std::shared_ptr<T> get() {
    if (auto known = find<T>()) return known;
    auto made = std::make_shared<T>();
    add(typeid(T), made);
    return made;
  }

  /// Null unless the manager has been made.
  template <class T>
  std::shared_ptr<T> find() const {
    return std::static_pointer_cast<T>(find(typeid(T)));
  }

  template <class T>
  bool has() const {
    return find(typeid(T)) != nullptr;
  }

  /// Kills the managers by ascending level, those of one level in the order of their making, and lets go of them.
  /// The application calls it while Qt and OpenCL still run; the destructor does when nobody has.
  void killAll();

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<ManagerBase> manager;
  };

  ManagerRegistry() = default;
  std::shared_ptr<ManagerBase> find(std::type_index type) const;
  void add(std::type_index type, const std::shared_ptr<ManagerBase>& manager);
  std::shared_ptr<ManagerBase> takeLast();

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  ///< In the order of killing.
  bool killed_ = false;
};

template <class T>
std::shared_ptr<T> getManager() {
  return ManagerRegistry::instance().get<T>();
}

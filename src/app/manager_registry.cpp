#include "app/manager_registry.h"

#include <algorithm>

#include "app/logger.h"
#include "base/search.h"

using velantor::log_category_mngreg;

ManagerRegistry& ManagerRegistry::instance() {
  // Made first, the logger outlives the registry, which logs to the end.
  Logger::instance();
  static ManagerRegistry registry;
  return registry;
}

ManagerRegistry::~ManagerRegistry() {
  if (!killed_) killAll();
}

void ManagerRegistry::killAll() {
  logInfo(log_category_mngreg, "Killing all");
  for (const Entry& entry : std::vector(entries_)) {
    logInfo(log_category_mngreg, "Kill:", entry.manager->name());
    entry.manager->kill();
  }
  // One by one and outside the lock: a destructor may log, or use a manager of a lower level.
  while (takeLast()) {
  }
  killed_ = true;
}

std::shared_ptr<ManagerBase> ManagerRegistry::find(std::type_index type) const {
  const std::lock_guard lock(mutex_);
  const Entry* entry = velantor::find_by(entries_, type, &Entry::type);
  return entry ? entry->manager : nullptr;
}

void ManagerRegistry::add(std::type_index type, const std::shared_ptr<ManagerBase>& manager) {
  {
    const std::lock_guard lock(mutex_);
    const auto level = [](const Entry& entry) { return entry.manager->priority(); };
    entries_.insert(std::ranges::upper_bound(entries_, manager->priority(), {}, level), {type, manager});
    killed_ = false;
  }
  logInfo(log_category_mngreg, "Created:", manager->name());
  manager->init();
  logInfo(log_category_mngreg, "Initialized:", manager->name());
}

std::shared_ptr<ManagerBase> ManagerRegistry::takeLast() {
  const std::lock_guard lock(mutex_);
  if (entries_.empty()) return nullptr;
  auto manager = std::move(entries_.back().manager);
  entries_.pop_back();
  return manager;
}

#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/hash.h"

namespace velantor {

/// Bundles in a fixed order, each under the hash of its id. There is no lock: fill it before other threads read it.
template <class Bundle>
class Repository {
 public:
  /// Empty when no bundle has the key.
  std::shared_ptr<Bundle> get(std::size_t key) const {
    const auto found = bundles_.find(key);
    return found == bundles_.end() ? nullptr : found->second;
  }

  /// Every key, or with a filter each key once for every one of `kinds` that its bundle lists.
  std::vector<std::size_t> get_ids(const std::vector<int>& kinds = {}) const {
    if (kinds.empty()) return ids_;
    std::vector<std::size_t> ids;
    for (const std::size_t id : ids_) {
      const std::vector<int>& listed = bundles_.at(id)->get_kinds();
      for (const int kind : kinds) {
        if (std::ranges::find(listed, kind) != listed.end()) ids.push_back(id);
      }
    }
    return ids;
  }

 protected:
  void clear() {
    ids_.clear();
    bundles_.clear();
  }

  void add(const std::string& id, std::shared_ptr<Bundle> bundle) {
    ids_.push_back(fnv1a(id));
    bundles_[ids_.back()] = std::move(bundle);
  }

  std::size_t size() const { return ids_.size(); }

 private:
  std::vector<std::size_t> ids_;
  std::map<std::size_t, std::shared_ptr<Bundle>> bundles_;
};

}  // namespace velantor

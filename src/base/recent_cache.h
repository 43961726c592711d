#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace velantor {

/// Keeps the values that were used last, within a budget of bytes. The newest stays whatever its size. Any thread may
/// use it, and values are made outside its lock.
template <class Key, class Value>
class RecentCache {
 public:
  explicit RecentCache(std::size_t budget) : budget_(budget) {}

  std::optional<Value> find(const Key& key) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    found->second.last_use = ++uses_;
    return found->second.value;
  }

  /// Returns the value that is kept, which is an earlier one when another thread was first.
  Value store(const Key& key, const Value& value, std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    const auto [entry, is_new] = entries_.try_emplace(key, Entry{value, bytes, ++uses_});
    if (!is_new) return entry->second.value;
    bytes_ += bytes;
    while (bytes_ > budget_ && entries_.size() > 1) {
      const auto oldest = std::ranges::min_element(entries_, {}, [](const auto& item) { return item.second.last_use; });
      bytes_ -= oldest->second.bytes;
      entries_.erase(oldest);
    }
    return value;
  }

  void clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
  }

 private:
  struct Entry {
    Value value;
    std::size_t bytes;
    std::uint64_t last_use;
  };

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t uses_ = 0;
  std::map<Key, Entry> entries_;
  std::mutex mutex_;
};

}  // namespace velantor

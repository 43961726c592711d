#pragma once

#include <mutex>
#include <utility>

namespace velantor::states {

/// `Values` with a mutex, which is held while they are copied.
template <class Values>
class Guarded : public Values {
 public:
  Guarded() = default;
  Guarded(const Guarded& other) : Values(other.snapshot()) {}

  /// Holds one mutex at a time, so that neither assignment to self nor crossed assignments can deadlock.
  Guarded& operator=(const Guarded& other) {
    Values values = other.snapshot();
    const std::lock_guard lock(mutex_);
    Values::operator=(std::move(values));
    return *this;
  }

 protected:
  mutable std::mutex mutex_;

 private:
  Values snapshot() const {
    const std::lock_guard lock(mutex_);
    return *this;
  }
};

}  // namespace velantor::states

/*
 * Wraps a Boost signal that carries values as untyped pointers, which `Observable` casts back to
 * their type.
 */
#include "base/subject.h"

#include <boost/signals2/signal.hpp>

namespace velantor::detail {

struct UntypedSubject::Signal {
  boost::signals2::signal<void(const void*)> observers;
};

UntypedSubject::UntypedSubject() : signal_(std::make_unique<Signal>()) {}

// Defined where `Signal` is complete, as `unique_ptr` needs in order to delete it.
UntypedSubject::~UntypedSubject() = default;

Subscription UntypedSubject::subscribe(const std::function<void(const void*)>& observer) {
  // The `shared_ptr<void>` remembers the real type, so releasing it destroys the
  // `scoped_connection`, which disconnects the observer.
  return Subscription(std::make_shared<boost::signals2::scoped_connection>(signal_->observers.connect(observer)));
}

void UntypedSubject::publish(const void* value) const { signal_->observers(value); }

}  // namespace velantor::detail

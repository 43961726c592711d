#pragma once

#include <functional>
#include <memory>

namespace velantor {

/// Ends a subscription when it is destroyed or assigned to. It may outlive its subject.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<void> connection) : connection_(std::move(connection)) {}
  Subscription(Subscription&&) = default;
  Subscription& operator=(Subscription&&) = default;

  void unsubscribe() { connection_.reset(); }

 private:
  std::shared_ptr<void> connection_;
};

namespace detail {

/// Keeps Boost.Signals2, which is slow to compile, out of this header.
class UntypedSubject {
 public:
  UntypedSubject();
  ~UntypedSubject();

  Subscription subscribe(const std::function<void(const void*)>& observer);
  void publish(const void* value) const;

 private:
  struct Signal;
  std::unique_ptr<Signal> signal_;
};

}  // namespace detail

/// The side of a `Subject` that its owner hands out.
template <class T>
class Observable {
 public:
  Subscription subscribe(std::function<void(const T&)> observer) {
    return subject_.subscribe(
        [observer = std::move(observer)](const void* value) { observer(*static_cast<const T*>(value)); });
  }

 protected:
  detail::UntypedSubject subject_;
};

/// Delivers a value to the observers on the publisher's thread, in the order in which they subscribed, without
/// replay. An observer may publish, subscribe and unsubscribe. Unsubscribing does not wait for a delivery that is
/// under way on another thread.
template <class T>
class Subject : public Observable<T> {
 public:
  void publish(const T& value) const { this->subject_.publish(&value); }
};

}  // namespace velantor

/*
 * Checks the order in which subscribers hear values, including one published from within a
 * delivery.
 */
#include "base/subject.h"

#include <gtest/gtest.h>

#include <string>

namespace velantor {
namespace {

TEST(Subject, DeliversInOrderReentrantlyAndWithoutReplay) {
  Subject<int> subject;
  std::string seen;
  subject.publish(9);
  const Subscription first = subject.subscribe([&](int value) {
    seen += "a" + std::to_string(value);
    if (value == 1) subject.publish(2);
  });
  Subscription second = subject.subscribe([&](int value) { seen += "b" + std::to_string(value); });

  // The first subscriber publishes 2 while handling 1, and that runs to its end at once, so the
  // second hears 2 before 1.
  subject.publish(1);
  second.unsubscribe();
  subject.publish(3);

  EXPECT_EQ(seen, "a1a2b2b1a3");
}

}  // namespace
}  // namespace velantor

/*
 * Checks which entries a cache with a total size limit gives up.
 */
#include "base/recent_cache.h"

#include <gtest/gtest.h>

namespace velantor {
namespace {

TEST(RecentCache, DropsWhatWasUsedLongestAgo) {
  RecentCache<int, char> cache(20);
  cache.store(1, 'a', 10);
  cache.store(2, 'b', 10);
  // Finding 1 makes it the more recent, so storing 3 beyond the limit of 20 drops 2.
  EXPECT_EQ(cache.find(1), 'a');
  cache.store(3, 'c', 10);
  EXPECT_EQ(cache.find(2), std::nullopt);
  EXPECT_EQ(cache.find(1), 'a');

  // At 99 it exceeds the whole limit, yet it stays as the only entry.
  cache.store(4, 'd', 99);
  EXPECT_EQ(cache.find(4), 'd');
  EXPECT_EQ(cache.find(1), std::nullopt);
}

}  // namespace
}  // namespace velantor

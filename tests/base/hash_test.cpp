/*
 * Compares the 64-bit hash with known results, among them one for bytes that include nulls.
 */
#include "base/hash.h"

#include <gtest/gtest.h>

namespace velantor {
namespace {

TEST(Fnv1a, GivesThePublishedValues) {
  EXPECT_EQ(fnv1a(""), 0xcbf29ce484222325);
  EXPECT_EQ(fnv1a("foobar"), 0x85944171f73967e8);
  EXPECT_EQ(fnv1a(std::string_view("\xff\x00\x00\x01", 4)), 0x6961196491cc682d);
}

}  // namespace
}  // namespace velantor

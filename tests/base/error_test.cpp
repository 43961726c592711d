/*
 * Checks which text an error reports when it has none of its own, and how long a formatted message
 * may grow.
 */
#include "base/error.h"

#include <gtest/gtest.h>

namespace velantor {
namespace {

TEST(Error, FallsBackOnTheCategorysText) {
  EXPECT_EQ(Error().message(), "OK");
  EXPECT_EQ(Error(ErrorCode::not_supported).message(), "Not supported format");
  EXPECT_EQ(Error(ErrorCode::parse).message(), "Unknown error");
  EXPECT_EQ(Error(ErrorCode::parse, "bad key").message(), "bad key");
}

TEST(ErrorFormat, CutsLongTexts) {
  // Of 5000 characters 1023 remain; the prefix is not counted in that limit.
  EXPECT_EQ(error_format("%s", std::string(5000, 'x').c_str()), "Velantor error: " + std::string(1023, 'x'));
}

}  // namespace
}  // namespace velantor

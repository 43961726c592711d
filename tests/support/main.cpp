/*
 * Runs the tests after moving the process into the sandbox.
 */
#include <gmock/gmock.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  velantor::test::enter_sandbox();
  return RUN_ALL_TESTS();
}

#include "support/gpu_test.h"
#include "support/sandbox.h"

// Builds the OpenCL program into the driver's cache that the tests share, so that their processes find it whole.
int main() {
  velantor::test::enter_sandbox();
  velantor::test::queue();
}

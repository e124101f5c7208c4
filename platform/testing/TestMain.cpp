// Shared main() of the test programs.
#include <gmock/gmock.h>

#include "platform/testing/TestEnv.h"

#include "LsanSuppressions.inc"

int main(int argc, char** argv) {
  testenv::Install();
  testing::InitGoogleMock(&argc, argv);
  int rc = RUN_ALL_TESTS();
  testenv::Cleanup();
  return rc;
}

// Test-only: a program under test read and driven from outside (see the
// source for the commands). Nothing happens unless VT_TEST_DRIVER is set.
#pragma once

namespace uiqt {

// Starts reading the commands of the folder named by VT_TEST_DRIVER, once
// the application object is up; does nothing when it is not set.
void StartTestDriverFromEnvironment();

}  // namespace uiqt

// Entry of the Win32 test executables: assertions report on stderr, and message boxes of the
// program are answered, so that nothing waits for a click that never comes.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "win_test_support.h"

int main(int argc, char** argv) {
  _set_error_mode(_OUT_TO_STDERR);
  sorvane::testing::InstallMessageBoxHook();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

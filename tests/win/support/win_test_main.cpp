// Entry of the Win32 test executables: assertions report on stderr instead of opening a
// message box that nobody would close.
#include <stdlib.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  _set_error_mode(_OUT_TO_STDERR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

# Cross toolchain: 64-bit Windows executables from Linux with MinGW-w64, built beside the
# 32-bit release build; the only one that runs where the kernel cannot execute 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The name test.sh, the test labels and the Wine prefixes know this build by.
set(SORVANE_ARCH win64)
set(SORVANE_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Cross toolchain: 32-bit Windows executables from Linux with MinGW-w64, the release build.
set(CMAKE_SYSTEM_PROCESSOR i686)
# The name test.sh, the test labels and the Wine prefixes know this build by.
set(SORVANE_ARCH win32)
set(SORVANE_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

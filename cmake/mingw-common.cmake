# The part of the two cross toolchains that is the same: MinGW-w64's posix compilers (the
# thread model std::mutex and GoogleTest need) for SORVANE_MINGW_PREFIX, its sysroot, and Wine
# to run what the tree builds (scripts/wine-run.sh ARCH).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER   ${SORVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${SORVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests built by this tree run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${SORVANE_ARCH})

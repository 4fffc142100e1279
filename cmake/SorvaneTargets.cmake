# Helpers shared by the CMakeLists of every room.
#
# Portable code goes into per-room static libraries built in both trees. Window code of every
# room is collected into one object library (sorvane_win) so that Sorvane.exe keeps every
# exported function and the Win32 tests link exactly the same objects.

define_property(GLOBAL PROPERTY SORVANE_WIN_SOURCES
  BRIEF_DOCS "Window-side sources of all rooms" FULL_DOCS "Collected into sorvane_win.")

# sorvane_win_sources(file ...): window code of the calling room (cross tree only).
function(sorvane_win_sources)
  if(NOT WIN32)
    return()
  endif()
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY SORVANE_WIN_SOURCES ${abs})
  endforeach()
endfunction()

# sorvane_core_library(name file ...): a portable static library of a room.
function(sorvane_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${SORVANE_SRC_DIR})
  set_property(GLOBAL APPEND PROPERTY SORVANE_CORE_LIBRARIES ${name})
  sorvane_apply_sanitizers(${name})
endfunction()

function(sorvane_apply_sanitizers target)
  if(NOT WIN32 AND SORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Subfolders of DIR holding a CMakeLists.txt, added in name order: test suites register
# themselves by existing.
function(sorvane_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT children)
  foreach(c IN LISTS children)
    get_filename_component(sub ${c} DIRECTORY)
    add_subdirectory(${sub})
  endforeach()
endfunction()

# sorvane_native_test(name SOURCES ... LIBS ...): a GoogleTest executable of the native tree,
# each test case a ctest entry.
function(sorvane_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  sorvane_apply_sanitizers(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# sorvane_win_test(name SOURCES ... LIBS ...): a GoogleTest executable run under Wine, one
# ctest entry per executable (a Wine start costs about a second), named after the suite and
# the architecture (win_edit_tests.win64). The suites share one desktop (its focus and its
# real cursor), so they run one at a time, whichever architecture; native tests run beside
# them.
function(sorvane_win_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE sorvane_win_test_support ${T_LIBS})
  add_test(NAME ${name}.${SORVANE_ARCH} COMMAND ${name} --gtest_color=no
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  sorvane_wine_test_properties(${name}.${SORVANE_ARCH} TIMEOUT 180
                               RESOURCE_LOCK sorvane_wine_desktop)
endfunction()

# Properties of a test that runs Windows programs under Wine: its label (wine-win32 or
# wine-win64) lets test.sh leave out the architectures that cannot run here.
function(sorvane_wine_test_properties test)
  set_tests_properties(${test} PROPERTIES LABELS wine-${SORVANE_ARCH} ${ARGN})
endfunction()

# What a resource script that includes the version block (src/resources/version.rc) depends on.
set(SORVANE_VERSION_RESOURCE ${SORVANE_SRC_DIR}/resources/version.rc
    ${CMAKE_BINARY_DIR}/generated/base/version.h)

# sorvane_add_resources(target): the program's resources (icons, cursors, the bitmap, the RTF
# document, the version block) in TARGET. The document is info.rtf with the version filled in
# (rtfinfo.rtf in the generated folder). The resource compiler's dependency scan does not see
# the files the script names, so they are declared here and a changed document is rebuilt.
function(sorvane_add_resources target)
  set(rc ${SORVANE_SRC_DIR}/resources/sorvane.rc)
  configure_file(${SORVANE_SRC_DIR}/resources/info.rtf ${CMAKE_BINARY_DIR}/generated/rtfinfo.rtf
                 @ONLY)
  file(GLOB resource_files CONFIGURE_DEPENDS ${SORVANE_SRC_DIR}/resources/images/*)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${resource_files};${CMAKE_BINARY_DIR}/generated/rtfinfo.rtf;${SORVANE_VERSION_RESOURCE}")
  target_sources(${target} PRIVATE ${rc})
endfunction()

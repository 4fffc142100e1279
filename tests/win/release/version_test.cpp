// The version CMakeLists.txt writes is the one the built executables carry: in the numbers and
// strings of their version blocks, as Explorer reads them, and in the caption of Sorvane's main
// window, started as a program of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "program_probe.h"
#include "win_test_support.h"

namespace sorvane::probe {
namespace {

// Given by CMake, not read from base/version.h: what is checked is that the build carried the
// project's version into every place.
constexpr char kVersion[] = SORVANE_CMAKE_VERSION;

// "11.29.08" as numbers: 11, 29, 8, 0.
std::array<unsigned, 4> NumbersOf(const std::string& version) {
  std::array<unsigned, 4> numbers = {};
  const char* at = version.c_str();
  for (unsigned& n : numbers) {
    char* end = nullptr;
    n = static_cast<unsigned>(std::strtoul(at, &end, 10));
    if (*end != '.') break;
    at = end + 1;
  }
  return numbers;
}

struct Executable {
  const char* path;
  const char* fileName;
};

const Executable kExecutables[] = {
    {SORVANE_EXE, "Sorvane.exe"},
    {SORVANE_IMPORT_EXE, "sorvane-import.exe"},
};

TEST(Version, BothExecutablesCarryItInTheirVersionBlocks) {
  for (const Executable& exe : kExecutables) {
    SCOPED_TRACE(exe.fileName);
    EXPECT_EQ(FileVersionNumbers(exe.path), NumbersOf(kVersion));
    EXPECT_EQ(FileVersionString(exe.path, "FileVersion"), kVersion);
    EXPECT_EQ(FileVersionString(exe.path, "ProductVersion"), kVersion);
    EXPECT_EQ(FileVersionString(exe.path, "OriginalFilename"), exe.fileName);
  }
}

TEST(Version, MainWindowShowsItInItsCaption) {
  // An archive folder of its own, so that nothing is written beside the built program.
  testing::ScratchFolder archive("version-archive");
  std::string folder = archive.Path();
  folder.pop_back();
  StartedProgram program(SORVANE_EXE, "\"" + folder + "\"", "");
  ASSERT_TRUE(program.Started());
  HWND main = program.WaitForMainWindow(60000);
  ASSERT_TRUE(main);
  EXPECT_EQ(TextOf(main), std::string("Sorvane ") + kVersion);
  EXPECT_EQ(program.Close(20000), 0u);
}

}  // namespace
}  // namespace sorvane::probe

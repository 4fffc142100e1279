// The program folder taken from the executable's path.
#include <gtest/gtest.h>

#include "app/program_paths.h"

namespace sorvane {
namespace {

// ProgramDirOf keeps the path up to and including its last backslash. A bare file name with no
// backslash gives a lone backslash, and a path that already ends in one comes back unchanged.
TEST(ProgramPaths, FolderEndsInBackslash) {
  EXPECT_EQ(ProgramDirOf("C:\\Apps\\Sorvane\\Sorvane.exe"), "C:\\Apps\\Sorvane\\");
  EXPECT_EQ(ProgramDirOf("C:\\Sorvane.exe"), "C:\\");
  EXPECT_EQ(ProgramDirOf("Sorvane.exe"), "\\");
  EXPECT_EQ(ProgramDirOf("C:\\Apps\\"), "C:\\Apps\\");
}

// FolderArgument skips leading spaces. A quoted argument runs to its closing quote, or to the end
// of the line if the quote is never closed. Otherwise the argument stops at the first space, and a
// blank line gives an empty folder.
TEST(ProgramPaths, TheFolderArgumentOfACommandLine) {
  struct Case {
    const char* line;
    const char* folder;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"D:\\Mail", "D:\\Mail"},
      {"  \"D:\\My Mail\" extra", "D:\\My Mail"},
      {"\"D:\\Unclosed", "D:\\Unclosed"},
      {"D:\\Mail second", "D:\\Mail"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderArgument(c.line), c.folder) << c.line;
}

// ArchiveDirOf adds a backslash only when the path does not already end in a separator, and a
// forward slash counts as one.
TEST(ProgramPaths, AnArchiveFolderEndsInOneSeparator) {
  EXPECT_EQ(ArchiveDirOf("D:\\Mail"), "D:\\Mail\\");
  EXPECT_EQ(ArchiveDirOf("D:\\Mail\\"), "D:\\Mail\\");
  EXPECT_EQ(ArchiveDirOf("/home/me/mail/"), "/home/me/mail/");
}

}  // namespace
}  // namespace sorvane

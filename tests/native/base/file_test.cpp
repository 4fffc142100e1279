// The file API on the native system: reading never creates, ranges stay inside the file,
// replacing is one step, and paths join with one separator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "base/file.h"
#include "scratch_folder.h"

namespace sorvane {
namespace {

class FileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.Path(name); }
  void Write(const char* name, const std::string& bytes) { folder_.Write(name, bytes); }
  testing::ScratchFolder folder_;
  const std::string dir_ = folder_.Folder();
};

TEST_F(FileTest, ReadingAMissingFileFailsAndCreatesNothing) {
  std::string bytes = "kept";
  EXPECT_FALSE(File::OpenForReading(Path("missing")).IsOpen());
  EXPECT_FALSE(ReadWholeFile(Path("missing"), &bytes));
  EXPECT_FALSE(FileExists(Path("missing")));
  EXPECT_EQ(FileSize(Path("missing")), -1);
  EXPECT_EQ(StampOf(Path("missing")).size, -1);
  // A folder is no file to read.
  EXPECT_FALSE(File::OpenForReading(dir_.substr(0, dir_.size() - 1)).IsOpen());
  EXPECT_TRUE(IsFolder(dir_));
}

// Times are the Windows program's own (100-ns ticks since 1601, as Wine reports them), so that
// an index the native importer built records what the program will read.
TEST_F(FileTest, StampsAreWindowsFileTimes) {
  Write("data", "0123456789");
  struct Case {
    time_t seconds;
    long nanoseconds;
    int64_t ticks;
  };
  const Case cases[] = {
      {0, 0, 116444736000000000},
      {1700000000, 123456789, 133444736001234567},  // the 89 ns are below one tick
  };
  for (const Case& c : cases) {
    const struct timespec times[2] = {{c.seconds, c.nanoseconds}, {c.seconds, c.nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("data").c_str(), times, 0), 0);
    const FileStamp stamp = StampOf(Path("data"));
    EXPECT_EQ(stamp.size, 10);
    EXPECT_EQ(stamp.modified, c.ticks) << c.seconds;
  }
}

TEST_F(FileTest, RangesGiveOnlyTheBytesThatExist) {
  Write("data", "0123456789");
  File f = File::OpenForReading(Path("data"));
  ASSERT_TRUE(f.IsOpen());
  struct Case {
    int64_t offset, length;
    const char* bytes;
  };
  const Case cases[] = {
      {1, 3, "012"},  {8, 100, "789"}, {10, 1, "9"},   {11, 1, ""},   {0, 5, ""},
      {-100, 5, ""},  {3, 0, ""},      {3, -1, ""},    {1, INT64_MAX, "0123456789"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.ReadRange(c.offset, c.length), c.bytes) << c.offset << "," << c.length;
  char buffer[4];
  EXPECT_EQ(f.ReadAt(8, buffer, sizeof buffer), 2);
  EXPECT_EQ(f.ReadAt(10, buffer, sizeof buffer), 0);
  EXPECT_EQ(f.ReadAt(-1, buffer, sizeof buffer), -1);
  // Reading on from a position, which ReadAt leaves alone.
  ASSERT_TRUE(f.Seek(7));
  EXPECT_EQ(f.Read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "78");
  EXPECT_EQ(f.Read(buffer, sizeof buffer), 1);
  EXPECT_EQ(f.Read(buffer, sizeof buffer), 0);
  EXPECT_FALSE(f.Seek(-1));
  EXPECT_EQ(File().Read(buffer, 1), -1);
}

TEST_F(FileTest, AppendingAddsAtTheEndAndTruncateCuts) {
  Write("log", "ab");
  {
    File f = File::OpenForAppending(Path("log"));
    ASSERT_TRUE(f.WriteAll("cd"));
    EXPECT_TRUE(f.Flush());
  }
  {
    File f = File::OpenForAppending(Path("new"));  // created when missing
    ASSERT_TRUE(f.WriteAll("x"));
  }
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Path("log"), &bytes));
  EXPECT_EQ(bytes, "abcd");
  ASSERT_TRUE(ReadWholeFile(Path("new"), &bytes));
  EXPECT_EQ(bytes, "x");
  {
    File f = File::OpenForAppending(Path("log"));
    EXPECT_TRUE(f.Truncate(1));
  }
  EXPECT_EQ(FileSize(Path("log")), 1);
}

TEST_F(FileTest, ReplaceSwapsInTheNewFileAndRemoveIsQuietWhenGone) {
  Write("old", "old");
  Write("new.tmp", "new");
  ASSERT_TRUE(RenameReplacing(Path("new.tmp"), Path("old")));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Path("old"), &bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_FALSE(FileExists(Path("new.tmp")));
  EXPECT_TRUE(RemoveFile(Path("old")));
  EXPECT_TRUE(RemoveFile(Path("old")));
  EXPECT_FALSE(FileExists(Path("old")));
}

TEST(JoinPath, OneSeparatorBetween) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

}  // namespace
}  // namespace sorvane

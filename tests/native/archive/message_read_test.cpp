// Reading one message for the viewer: the bytes that exist, or a line saying why not.
#include <gtest/gtest.h>

#include <limits>

#include "archive/message_display.h"
#include "scratch_folder.h"

namespace sorvane {
namespace {

TEST(ReadMessageForDisplay, ReadableRangesAndExplainedOnes) {
  testing::ScratchFolder folder;
  folder.Write("FORUM1.DAT", "first\nsecond\n");  // 13 bytes
  const std::string path = folder.Path("FORUM1.DAT");
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  using Status = MessageForDisplay::Status;
  struct Case {
    int64_t offset, length;
    Status status;
    const char* text;
  };
  const Case cases[] = {
      {1, 6, Status::Shown, "first\r\n"},
      {7, 100, Status::Shown, "second\r\n"},  // past the end: the bytes that exist
      {7, kHuge, Status::Shown, "second\r\n"},
      {14, 0, Status::Shown, "\r\n"},  // an empty message right at the end
      {3, 0, Status::Shown, "\r\n"},
      {14, 5, Status::Unreadable,
       "This message cannot be read: the index points past the end of FORUM1.DAT.\r\n"},
      {kHuge, 5, Status::Unreadable,
       "This message cannot be read: the index points past the end of FORUM1.DAT.\r\n"},
      {0, 5, Status::Unreadable,
       "This message cannot be read: its index line gives no valid offset.\r\n"},
      {-100, 5, Status::Unreadable,
       "This message cannot be read: its index line gives no valid offset.\r\n"},
      {1, -1, Status::Unreadable,
       "This message cannot be read: its index line gives no valid length.\r\n"},
  };
  for (const Case& c : cases) {
    const MessageForDisplay shown = ReadMessageForDisplay(path, "FORUM1.DAT", c.offset, c.length);
    EXPECT_EQ(shown.status, c.status) << c.offset << "," << c.length;
    EXPECT_EQ(shown.text, c.text) << c.offset << "," << c.length;
  }
  const MessageForDisplay missing =
      ReadMessageForDisplay(folder.Path("FORUM2.DAT"), "FORUM2.DAT", 1, 5);
  EXPECT_EQ(missing.status, Status::ForumMissing);
  EXPECT_FALSE(folder.Exists("FORUM2.DAT"));  // reading created nothing
}

}  // namespace
}  // namespace sorvane

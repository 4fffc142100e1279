// Showing the selected topic's message in the viewer.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "archive/message_display.h"
#include "archive/message_view.h"
#include "archive/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

// Each helper reads the shared g_app handles, so a test must Start and open a forum before Show
// does anything useful.
class MessageView : public MainWindowTest {
 protected:
  // Moves the topic list's cursor to row, then loads the message of whatever row is now selected.
  void Show(int row) {
    SendMessageA(g_app.TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic();
  }
  std::string ViewerText() const { return edmTxtGet(g_app.Viewer, FALSE); }
  std::string Status() const { return WindowText(g_app.Status); }
  bool Bookmarked(int line) const {
    return SendMessageA(g_app.Viewer, EDM_ISBOOKMARK, 0, line) != 0;
  }
};

TEST_F(MessageView, ReplyMarkersBecomeBookmarkedSeparators) {
  // The forum's first message holds two 'FOLLOW-UP lines; the second message exists so that the
  // forum is not a single line.
  WriteForum(3, {"first\nquestion\n'FOLLOW-UP\nanswer\n'FOLLOW-UP\nthanks\n", "other\n"});
  ASSERT_TRUE(Start());
  OpenForum(3);
  Show(0);
  const std::string sep = kReplySeparator;
  // Every "\n" in the data becomes "\r\n" in the viewer, and each 'FOLLOW-UP line is replaced by
  // kReplySeparator.
  EXPECT_EQ(ViewerText(), "first\r\nquestion\r\n" + sep + "\r\nanswer\r\n" + sep + "\r\nthanks\r\n");
  for (int line : {0, 2, 4}) EXPECT_TRUE(Bookmarked(line)) << line;
  for (int line : {1, 3, 5}) EXPECT_FALSE(Bookmarked(line)) << line;
  // The status reports the length of the text as displayed, with its CR-LF pairs counted.
  EXPECT_EQ(Status(), "Len:  " + std::to_string(ViewerText().size() + 2 - 2));
}

TEST_F(MessageView, StatusCountsTheDisplayText) {
  std::string tenLines;
  for (int i = 0; i < 10; ++i) tenLines += "line\n";
  WriteForum(4, {tenLines, "", "no final break"});
  ASSERT_TRUE(Start());
  OpenForum(4);
  Show(0);
  // Ten "line\n" lines make 50 bytes; each break gains a CR, so 50 + 10 = 60.
  EXPECT_EQ(Status(), "Len:  " + std::to_string(tenLines.size() + 10));
  Show(1);  // a message of 0 bytes is one empty line
  EXPECT_EQ(ViewerText(), "\r\n");
  EXPECT_EQ(SendMessageA(g_app.Viewer, EDM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(Status(), "Len:  2");
  // "no final break" is 14 bytes, and the closing "\r\n" added for display gives 16.
  Show(2);
  EXPECT_EQ(Status(), "Len:  16");
}

TEST_F(MessageView, MissingDataFileOrForumNumberShowsTheBox) {
  WriteForum(5, {"text\n", "more\n"});
  // Forum 6 has an index but no data file, so only the row's forum field can lead there.
  folder_->Write("FORUM6.IDX", "a\tb\tc\t1\t1\t4\n");
  ASSERT_TRUE(Start());
  OpenForum(5);
  Show(0);
  ASSERT_EQ(Status(), "Len:  6");
  g_app.TopicRows[0] = "a\tb\tc\t1\t1\t4\t6";  // forum 6 has no data file
  MessageBoxWatcher boxes;
  Show(0);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "This forum could not be opened.\r\nPlease, select another forum.");
  EXPECT_EQ(boxes.Seen()[0].caption, "Sorry!");
  // A failed load leaves the status empty rather than keeping the previous length.
  EXPECT_EQ(Status(), "");
  // Forum number 0 is refused as well, which adds a second box.
  g_app.TopicRows[0] = "a\tb\tc\t1\t1\t4\t0";
  Show(0);
  EXPECT_EQ(boxes.Seen().size(), 2u);
}

TEST_F(MessageView, DamagedOffsetsShowWhatCanBeRead) {
  WriteForum(7, {"0123456789", ""});
  ASSERT_TRUE(Start());
  OpenForum(7);
  struct Case {
    const char* row;
    const char* text;
  };
  // The fifth and sixth fields are the offset and length into the 10-byte data file; bad values
  // are clamped rather than refused, e.g. offset 9 with length 5 reads only "89".
  const Case cases[] = {
      {"s\ta\td\t1\t5\t4000000000\t7", "456789\r\n"},  // absurd length: up to the end
      {"s\ta\td\t1\t99\t5\t7", "\r\n"},                // offset past the end
      {"s\ta\td\t1\t-3\t5\t7", "\r\n"},                // negative offset
      {"s\ta\td\t1\t3\t-8\t7", "\r\n"},                // negative length
      {"s\ta\td\t1\t9\t5\t7", "89\r\n"},               // cut short at the end
  };
  for (const Case& c : cases) {
    g_app.TopicRows[0] = c.row;
    Show(0);
    EXPECT_EQ(ViewerText(), c.text) << c.row;
  }
}

TEST_F(MessageView, ReleasingDownShowsTheNextMessage) {
  WriteForum(8, {"one\n", "two\n", "three\n"});
  ASSERT_TRUE(Start());
  OpenForum(8);
  Show(0);
  SendMessageA(g_app.TopicList, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(ViewerText(), "one\r\n");  // auto-repeat moves the selection but loads nothing
  // Only the key release loads the message for the row that the key-down selected.
  SendMessageA(g_app.TopicList, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(ViewerText(), "two\r\n");
}

TEST_F(MessageView, OpeningAForumEmptiesTheViewer) {
  WriteForum(8, {"one\n", "two\n"});
  ASSERT_TRUE(Start());
  OpenForum(8);
  Show(1);
  ASSERT_EQ(ViewerText(), "two\r\n");
  // Reopening even the same forum clears the viewer and the status.
  OpenForum(8);
  EXPECT_EQ(ViewerText(), "");
  EXPECT_EQ(Status(), "");
}

}  // namespace
}  // namespace sorvane::testing

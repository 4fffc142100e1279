// Showing the selected topic's message in the viewer.
#include <windows.h>

#include <cstring>

#include "app/main_window.h"
#include "ui/control_ids.h"
#include "archive/message_display.h"
#include "base/decimal_text.h"
#include "app/message_view.h"
#include "app/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

class MessageView : public MainWindowTest {
 protected:
  void Show(int row) {
    SendMessageA(app().TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic(app());
  }
  std::string ViewerText() const { return edmTxtGet(app().Viewer, FALSE); }
  std::string Status() const { return WindowText(app().Status); }
  bool Bookmarked(int line) const {
    return SendMessageA(app().Viewer, EDM_ISBOOKMARK, 0, line) != 0;
  }
};

TEST_F(MessageView, ReplyMarkersBecomeBookmarkedSeparators) {
  WriteForum(3, {"first\nquestion\n'FOLLOW-UP\nanswer\n'FOLLOW-UP\nthanks\n", "other\n"});
  ASSERT_TRUE(Start());
  OpenForum(app(), 3);
  Show(0);
  const std::string sep = kReplySeparator;
  EXPECT_EQ(ViewerText(), "first\r\nquestion\r\n" + sep + "\r\nanswer\r\n" + sep + "\r\nthanks\r\n");
  for (int line : {0, 2, 4}) EXPECT_TRUE(Bookmarked(line)) << line;
  for (int line : {1, 3, 5}) EXPECT_FALSE(Bookmarked(line)) << line;
  EXPECT_EQ(Status(), "Len:  " + std::to_string(ViewerText().size() + 2 - 2));
}

TEST_F(MessageView, StatusCountsTheDisplayText) {
  std::string tenLines;
  for (int i = 0; i < 10; ++i) tenLines += "line\n";
  WriteForum(4, {tenLines, "", "no final break"});
  ASSERT_TRUE(Start());
  OpenForum(app(), 4);
  Show(0);
  EXPECT_EQ(Status(), "Len:  " + std::to_string(tenLines.size() + 10));
  Show(1);  // a message of 0 bytes is one empty line
  EXPECT_EQ(ViewerText(), "\r\n");
  EXPECT_EQ(SendMessageA(app().Viewer, EDM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(Status(), "Len:  2");
  Show(2);
  EXPECT_EQ(Status(), "Len:  16");
}

TEST_F(MessageView, MissingDataFileOrForumNumberShowsTheBox) {
  WriteForum(5, {"text\n", "more\n"});
  folder_->Write("FORUM6.IDX", "a\tb\tc\t1\t1\t4\n");
  ASSERT_TRUE(Start());
  OpenForum(app(), 5);
  Show(0);
  ASSERT_EQ(Status(), "Len:  6");
  app().Topics.SetForumRows(6, {"a\tb\tc\t1\t1\t4"});  // forum 6 has no data file
  MessageBoxWatcher boxes;
  Show(0);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "This forum could not be opened.\r\nPlease, select another forum.");
  EXPECT_EQ(boxes.Seen()[0].caption, "Sorry!");
  EXPECT_EQ(Status(), "");
  app().Topics.SetForumRows(0, {"a\tb\tc\t1\t1\t4"});
  Show(0);
  EXPECT_EQ(boxes.Seen().size(), 2u);
}

TEST_F(MessageView, DamagedOffsetsShowWhatCanBeRead) {
  WriteForum(7, {"0123456789", ""});
  ASSERT_TRUE(Start());
  OpenForum(app(), 7);
  struct Case {
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {"s\ta\td\t1\t5\t4000000000", "456789\r\n"},  // absurd length: up to the end
      {"s\ta\td\t1\t9\t5", "89\r\n"},               // cut short at the end
      {"s\ta\td\t1\t99\t5",
       "This message cannot be read: the index points past the end of FORUM7.DAT.\r\n"},
      {"s\ta\td\t1\t1e30\t5",
       "This message cannot be read: the index points past the end of FORUM7.DAT.\r\n"},
      {"s\ta\td\t1\t-3\t5",
       "This message cannot be read: its index line gives no valid offset.\r\n"},
      {"s\ta\td\t1\tabc\t5",
       "This message cannot be read: its index line gives no valid offset.\r\n"},
      {"s\ta\td",  // fields missing: the forum is open, this message is not readable
       "This message cannot be read: its index line gives no valid offset.\r\n"},
      {"s\ta\td\t1\t3\t-8",
       "This message cannot be read: its index line gives no valid length.\r\n"},
  };
  MessageBoxWatcher boxes;
  for (const Case& c : cases) {
    app().Topics.SetForumRows(7, {c.line});
    Show(0);
    EXPECT_EQ(ViewerText(), c.text) << c.line;
    // The status label gives the length of what is shown, as for any message.
    EXPECT_EQ(Status(), "Len: " + SignedNumber(static_cast<long long>(strlen(c.text)))) << c.line;
  }
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MessageView, ReleasingDownShowsTheNextMessage) {
  WriteForum(8, {"one\n", "two\n", "three\n"});
  ASSERT_TRUE(Start());
  OpenForum(app(), 8);
  Show(0);
  SendMessageA(app().TopicList, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(ViewerText(), "one\r\n");  // auto-repeat moves the selection but loads nothing
  SendMessageA(app().TopicList, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(ViewerText(), "two\r\n");
}

TEST_F(MessageView, OpeningAForumEmptiesTheViewer) {
  WriteForum(8, {"one\n", "two\n"});
  ASSERT_TRUE(Start());
  OpenForum(app(), 8);
  Show(1);
  ASSERT_EQ(ViewerText(), "two\r\n");
  OpenForum(app(), 8);
  EXPECT_EQ(ViewerText(), "");
  EXPECT_EQ(Status(), "");
}

}  // namespace
}  // namespace sorvane::testing

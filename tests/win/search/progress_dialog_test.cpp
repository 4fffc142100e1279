// Whole-message searches: the scan, the progress dialog's texts and bar, when it shows, and
// aborting.
#include <windows.h>

#include "app/main_window.h"
#include "archive/forum_catalogue.h"
#include "base/version.h"
#include "search/query_match.h"
#include "app/search_session.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

using Strings = std::vector<std::string>;

bool IsTopicList(HWND window) { return window && window == app().TopicList; }

TEST_F(SearchTest, MessagesMatchInIndexOrder) {
  WriteNumberedForum(7, 47, [](int i) {
    return "Message " + std::to_string(i) + (i % 7 == 3 ? "\nthe Gr\xe9" "at fish\n" : "\nplain\n");
  });
  ASSERT_TRUE(Start());
  SearchSpy spy;
  Query("gr\xc9" "at FISH", kMatchAllWords, kFieldEntireMessage, 7);
  RunSearch(app());
  EXPECT_EQ(Subjects(), (Strings{"Topic 3", "Topic 10", "Topic 17", "Topic 24", "Topic 31",
                                 "Topic 38", "Topic 45"}));
  EXPECT_EQ(TopicButtonText(), "7 Topic(s)");
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_TRUE(IsTopicList(GetFocus()));
  EXPECT_EQ(spy.titles, Strings{"Status:  (total data size: 0.00 MB)"});
  EXPECT_EQ(spy.statuses, Strings{"Searching forum: " + ForumName(7)});
  // The first row is shown, and counted, as soon as it is found.
  EXPECT_EQ(spy.founds.front(), "Found: 1 Topic(s)");
  EXPECT_EQ(spy.founds.back(), "Found: 7 Topic(s)");
  // The button shows the count with its sign blank while scanning, plain at the end.
  EXPECT_EQ(spy.topicButton[1], " 1 Topic(s)");
  EXPECT_EQ(spy.topicButton.back(), "7 Topic(s)");
}

TEST_F(SearchTest, AnIndexInAnyOrderFindsItsMessagesInIndexOrder) {
  // Rows out of the data's order, with gaps between the messages they point at, and one
  // reaching past the end of the file.
  const std::string data = "one fish" "--gap--" "two cats" "--gap--" "red fish";
  auto line = [](const char* subject, int offset, int length) {
    return std::string(subject) + "\ta\tMarch 01, 2001 10:00 AM\t1\t" + std::to_string(offset) +
           "\t" + std::to_string(length) + "\n";
  };
  folder_->Write("FORUM4.IDX", line("red", 31, 8) + line("cats", 16, 8) + line("one", 1, 8) +
                                   line("tail", 35, 500));
  folder_->Write("FORUM4.DAT", data);
  ASSERT_TRUE(Start());
  Query("FISH", kMatchAnyWord, kFieldEntireMessage, 4);
  RunSearch(app());
  EXPECT_EQ(Subjects(), (Strings{"red", "one", "tail"}));
}

TEST_F(SearchTest, TheBarStepsOncePerMessageAsItsBytesPassEachStep) {
  // 100 messages of 300 bytes: a step is 300 bytes, passed from the second message on.
  WriteNumberedForum(1, 100, [](int) { return std::string(300, 'x'); });
  // One message as big as a hundred steps moves the bar one step; the next message and the
  // empty element after the last line each move it one more, and no further.
  WriteForum(2, {{"big", "a", std::string(2400, 'y')}, {"small", "b", "y"}});
  ASSERT_TRUE(Start());
  for (const auto& c : {std::make_pair(1, 99), std::make_pair(2, 3)}) {
    SearchSpy spy;
    Query("x", kMatchAnyWord, kFieldEntireMessage, c.first);
    RunSearch(app());
    EXPECT_EQ(spy.barPosition, c.second) << "forum " << c.first;
  }
}

TEST_F(SearchTest, TitleShowsTheMarkedDataInMegabytes) {
  WriteForum(3, {{"a", "a", std::string(8 * 1024 * 1024, 'a')}, {"b", "b", "b"}});
  WriteForum(5, {{"c", "c", std::string(4 * 1024 * 1024 - 1, 'c')}, {"d", "d", "d"}});
  WriteForum(6, {{"e", "e", std::string(1000, 'e')}, {"f", "f", "f"}});
  ASSERT_TRUE(Start());
  Mark(6, false);
  SearchSpy spy;
  Query("d", kMatchExact, kFieldEntireMessage, 0);
  RunSearch(app());
  EXPECT_EQ(spy.titles, Strings{"Status:  (total data size: 12.00 MB)"});
  EXPECT_EQ(Subjects(), Strings{"d"});
}

TEST_F(SearchTest, TheTitleFindsDataFilesWhateverTheCaseOfTheirNames) {
  WriteForum(5, {{"c", "c", std::string(2 * 1024 * 1024, 'c')}, {"d", "d", "d"}});
  ASSERT_TRUE(MoveFileA(folder_->File("FORUM5.DAT").c_str(), folder_->File("forum5.dat").c_str()));
  // A folder by a data file's name holds no data.
  WriteForum(6, {{"e", "e", "e"}, {"f", "f", "f"}});
  ASSERT_TRUE(DeleteFileA(folder_->File("FORUM6.DAT").c_str()));
  ASSERT_TRUE(CreateDirectoryA(folder_->File("FORUM6.DAT").c_str(), nullptr));
  ASSERT_TRUE(Start());
  for (int n = 1; n <= 15; ++n) Mark(n, n == 5 || n == 6);
  SearchSpy spy;
  Query("d", kMatchExact, kFieldEntireMessage, 0);
  RunSearch(app());
  EXPECT_EQ(spy.titles, Strings{"Status:  (total data size: 2.00 MB)"});
  EXPECT_EQ(Subjects(), Strings{"d"});
}

TEST_F(SearchTest, MissingDataFilesAreSkippedWithOrWithoutTheirLabel) {
  WriteNumberedForum(2, 3, [](int) { return "hit\n"; });
  WriteNumberedForum(4, 3, [](int) { return "hit\n"; });
  DeleteFileA(folder_->File("FORUM2.DAT").c_str());
  ASSERT_TRUE(Start());
  for (int n = 1; n <= 15; ++n) Mark(n, n == 2 || n == 4);
  {
    SearchSpy spy;
    Query("hit", kMatchAnyWord, kFieldEntireMessage, 0);
    RunSearch(app());
    EXPECT_EQ(spy.statuses,
              (Strings{"Searching forum: " + ForumName(2), "Searching forum: " + ForumName(4)}));
    EXPECT_EQ(Forums(), (Strings{"4", "4", "4"}));
  }
  {
    SearchSpy spy;
    Query("hit", kMatchAnyWord, kFieldEntireMessage, 2);
    RunSearch(app());
    EXPECT_TRUE(spy.titles.empty());  // the title stays "Status:"
    EXPECT_TRUE(spy.statuses.empty());
    EXPECT_EQ(app().Topics.Last(), -1);
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
}

TEST_F(SearchTest, AbortingEndsTheScanAtTheUpdateThatHearsItAndKeepsWhatWasFound) {
  WriteNumberedForum(1, 60, [](int) { return "every message\n"; });
  WriteNumberedForum(2, 60, [](int) { return "every message\n"; });
  ASSERT_TRUE(Start());
  for (int n = 1; n <= 15; ++n) Mark(n, n <= 2);
  Query("message", kMatchAnyWord, kFieldEntireMessage, 0);

  for (int answer : {IDNO, IDYES}) {
    MessageBoxWatcher boxes(answer);
    SearchSpy spy;
    // Cancel is clicked as the first row is counted; the update that counts it pumps at once.
    spy.onFound = [](HWND dialog) {
      if (app().Topics.Count() == 1) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    };
    RunSearch(app());
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "Abort the search?");
    EXPECT_EQ(boxes.Seen()[0].caption, SORVANE_TITLE);
    if (answer == IDNO) {
      EXPECT_EQ(app().Topics.Last(), 119);  // the scan went on
    } else {
      EXPECT_EQ(app().Topics.Last(), 0);  // the row found before the question
      EXPECT_EQ(spy.statuses.size(), 1u);
      EXPECT_EQ(TopicButtonText(), "1 Topic(s)");
      EXPECT_TRUE(app().Search.SearchAborted);
    }
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
}

TEST_F(SearchTest, TheDialogIsMadeAndShownOnlyWhenTheSearchTakesAMoment) {
  WriteNumberedForum(1, 20, [](int) { return "every message\n"; });
  ASSERT_TRUE(Start());
  app().MakeProgressDialogAtOnce = false;  // as the program runs
  Query("message", kMatchAnyWord, kFieldEntireMessage, 1);
  for (DWORD pause : {0, 300}) {
    SearchSpy spy;
    // The first count pauses the search; the next pump finds it has taken its moment.
    spy.onTopicButton = [pause] {
      if (app().Topics.Count() == 1) Sleep(pause);
    };
    RunSearch(app());
    EXPECT_EQ(spy.dialogShown, pause > 0) << pause;
    EXPECT_EQ(app().Topics.Last(), 19);
    EXPECT_TRUE(IsTopicList(GetFocus()));
    if (pause == 0) {
      EXPECT_TRUE(spy.titles.empty() && spy.statuses.empty() && spy.founds.empty());
    } else {
      // Made late, it shows what the search had told so far, then what it tells.
      EXPECT_EQ(spy.titles, Strings{"Status:  (total data size: 0.00 MB)"});
      EXPECT_EQ(spy.statuses, Strings{"Searching forum: " + ForumName(1)});
      ASSERT_FALSE(spy.founds.empty());
      EXPECT_EQ(spy.founds.front(), "Found: 1 Topic(s)");
      EXPECT_EQ(spy.founds.back(), "Found: 20 Topic(s)");
    }
  }
}

void CALLBACK PressEscapeOnTheFocus(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(SearchTest, EscapeOnTheDialogMadeLateAsksToAbort) {
  WriteNumberedForum(1, 60, [](int) { return "every message\n"; });
  ASSERT_TRUE(Start());
  app().MakeProgressDialogAtOnce = false;
  Query("message", kMatchAnyWord, kFieldEntireMessage, 1);
  MessageBoxWatcher boxes(IDYES);
  SearchSpy spy;
  // At the first count the search pauses for its moment; then a timer presses Escape on what
  // has the focus: the dialog's Cancel button, once the pump has shown it.
  bool paused = false;
  spy.onTopicButton = [&paused] {
    if (paused || app().Topics.Count() != 1) return;
    paused = true;
    SetTimer(nullptr, 0, 1, PressEscapeOnTheFocus);
    Sleep(300);
  };
  RunSearch(app());
  EXPECT_TRUE(spy.dialogShown);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "Abort the search?");
  EXPECT_EQ(app().Topics.Last(), 0);
  EXPECT_TRUE(app().Search.SearchAborted);
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(SearchTest, MoreThanTwoHundredMatchesGrowTheRows) {
  WriteNumberedForum(8, 230, [](int i) { return "row " + std::to_string(i) + "\n"; });
  ASSERT_TRUE(Start());
  Query("row", kMatchAnyWord, kFieldEntireMessage, 8);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Last(), 229);
  EXPECT_EQ(Subjects()[229], "Topic 229");
  EXPECT_EQ(TopicButtonText(), "230 Topic(s)");
}

}  // namespace
}  // namespace sorvane::testing

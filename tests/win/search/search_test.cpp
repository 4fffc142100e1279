// Subject and author searches, the history of the query box, what a search resets, and the
// keys of the query and option boxes that start one.
#include <windows.h>

#include "app/main_window.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "app/topic_listing.h"
#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "search/query_match.h"
#include "app/search_session.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

using Strings = std::vector<std::string>;

std::string NoText(int) { return "text\n"; }

// The query box hands its focus to the edit field inside it.
bool FocusIsIn(HWND window) {
  HWND focus = GetFocus();
  return focus && (focus == window || IsChild(window, focus));
}

Strings ComboItems(HWND combo) {
  Strings items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

TEST_F(SearchTest, SubjectAndAuthorFieldsInTheThreeModes) {
  WriteForum(2, {{"Concatenated Dogma", "Ann", NoText(0)},
                 {"Cat only", "Bob Dogwood", NoText(0)},
                 {"caf\xe9 society", "Cy", NoText(0)},
                 {"Nothing", "Catherine", NoText(0)}});
  ASSERT_TRUE(Start());
  struct Case {
    const char* query;
    int mode, field;
    Strings subjects;
  } cases[] = {
      {"cat dog", kMatchAllWords, kFieldSubjectOnly, {"Concatenated Dogma"}},
      {"cat  dog", kMatchAnyWord, kFieldSubjectOnly, {"Concatenated Dogma", "Cat only"}},
      {" dog", kMatchExact, kFieldSubjectOnly, {"Concatenated Dogma"}},
      {"CAF\xc9", kMatchExact, kFieldSubjectOnly, {"caf\xe9 society"}},
      {"dog cat", kMatchAnyWord, kFieldAuthorOnly, {"Cat only", "Nothing"}},
      {"zebra", kMatchAnyWord, kFieldAuthorOnly, {}},
  };
  for (const Case& c : cases) {
    Query(c.query, c.mode, c.field, 2);
    RunSearch(app());
    EXPECT_EQ(Subjects(), c.subjects) << c.query;
    EXPECT_EQ(TopicButtonText(), std::to_string(c.subjects.size()) + " Topic(s)") << c.query;
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
}

TEST_F(SearchTest, AllMarkedForumsComeInForumOrderAndSkipWhatCannotBeSearched) {
  for (int forum : {1, 2, 3, 4, 9})
    WriteNumberedForum(forum, 3, NoText);
  folder_->Write("FORUM3.DAT", "");            // an empty data file still counts as present
  DeleteFileA(folder_->File("FORUM4.DAT").c_str());  // no data file: skipped
  folder_->Write("FORUM5.IDX", "Topic 0\ta\td\t1\t1\t1\n");  // one line: skipped
  folder_->Write("FORUM5.DAT", "x");
  ASSERT_TRUE(Start());
  Mark(2, false);
  Query("topic 1", kMatchExact, kFieldSubjectOnly, 0);
  RunSearch(app());
  EXPECT_EQ(Forums(), (Strings{"1", "3", "9"}));
  EXPECT_EQ(Subjects(), (Strings{"Topic 1", "Topic 1", "Topic 1"}));

  // Nothing marked: nothing found.
  for (int n = 1; n <= 15; ++n) Mark(n, false);
  RunSearch(app());
  EXPECT_EQ(app().Topics.Last(), -1);
  EXPECT_EQ(TopicButtonText(), "0 Topic(s)");
}

TEST_F(SearchTest, ManyMatchesGrowTheRowsAndCountOnTheButton) {
  WriteNumberedForum(6, 47, NoText);
  ASSERT_TRUE(Start());
  SearchSpy spy;
  Query("topic", kMatchAllWords, kFieldSubjectOnly, 6);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Last(), 46);
  EXPECT_EQ(Subjects()[46], "Topic 46");
  // "0 Topics" while it runs, the first match at once, then counts that only grow (each update
  // at least 30 ms after the one before), the total at the end.
  ASSERT_GE(spy.topicButton.size(), 3u);
  EXPECT_EQ(spy.topicButton[0], "0 Topics");
  EXPECT_EQ(spy.topicButton[1], "1 Topic(s)");
  EXPECT_EQ(spy.topicButton.back(), "47 Topic(s)");
  for (size_t i = 2; i < spy.topicButton.size(); ++i)
    EXPECT_LT(std::stoi(spy.topicButton[i - 1]), std::stoi(spy.topicButton[i])) << i;
}

TEST_F(SearchTest, TheListKeepsItsRowsUntilTheFirstUpdateAndIsNeverEmptiedBeforeTheRowsFound) {
  WriteNumberedForum(6, 47, NoText);
  ASSERT_TRUE(Start());
  OpenForum(app(), 6);
  SearchSpy spy;
  // A search that ends before its first regular update: the list goes from the forum's rows
  // to the rows found in one change.
  app().SearchListHeldMs = 60000;
  Query("topic 4", kMatchExact, kFieldSubjectOnly, 6);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Last(), 7);  // Topic 4, Topic 40 .. Topic 46
  ASSERT_FALSE(spy.listLasts.empty());
  for (int last : spy.listLasts) EXPECT_EQ(last, 7);

  // Without the wait, the first row is shown as soon as it is found, the rest at the end.
  app().SearchListHeldMs = 0;
  spy.listLasts.clear();
  Query("topic", kMatchAllWords, kFieldSubjectOnly, 6);
  RunSearch(app());
  ASSERT_GE(spy.listLasts.size(), 2u);
  EXPECT_EQ(spy.listLasts.front(), 0);
  EXPECT_EQ(spy.listLasts.back(), 46);
  EXPECT_EQ(Subjects()[46], "Topic 46");
}

// By thread, the rows found form threads of their own: a reply stands under the found message
// it answers, through a message that was not found.
TEST_F(SearchTest, RowsFoundAreShownByThreadWhenTheViewIsOn) {
  WriteForum(2, {{"Plans", "Ann", NoText(0)},
                 {"Re: Plans", "Bob", NoText(0)},
                 {"Re: Plans", "Cid", NoText(0)},
                 {"Other", "Cid", NoText(0)}});
  folder_->Write("FORUM2.REF", "1\tp1\t\t\n2\tp2\tp1\tp1\n3\tp3\tp2\tp1 p2\n");
  ASSERT_TRUE(Start());
  app().Settings.ThreadView = true;
  Query("ann cid", kMatchAnyWord, kFieldAuthorOnly, 2);
  RunSearch(app());
  EXPECT_TRUE(app().Topics.Threaded());
  EXPECT_EQ(Subjects(), (Strings{"Plans", "Re: Plans", "Other"}));
  EXPECT_EQ(app().RowAt(1).indent, 1);
  EXPECT_EQ(app().RowAt(1).name, "Cid");
  EXPECT_EQ(TopicButtonText(), "3 Topic(s)");
}

TEST_F(SearchTest, ASearchDiscardsTheListAndTheSortArrow) {
  WriteNumberedForum(3, 12, NoText);
  ASSERT_TRUE(Start());
  OpenForum(app(), 3);
  HWND name = app().SortButtons[1];
  SendMessageA(app().ListPanel, WM_COMMAND, MAKEWPARAM(IDC_SORT_NAME, 0),
               reinterpret_cast<LPARAM>(name));
  ASSERT_EQ(app().CurrentSortButton, name);
  const int32_t ascending = app().SortAscending;
  SendMessageA(app().TopicList, VLM_SETCURSEL, 4, 0);

  Query("nowhere", kMatchAnyWord, kFieldAuthorOnly, 3);
  RunSearch(app());
  EXPECT_EQ(app().Topics.Last(), -1);
  EXPECT_EQ(app().CurrentSortButton, app().SortButtons[2]);
  EXPECT_EQ(app().SortAscending, ascending);
  EXPECT_EQ(SendMessageA(app().TopicList, VLM_GETCURSEL, 0, 0), -1);
  EXPECT_TRUE(FocusIsIn(app().Query));
}

TEST_F(SearchTest, TheHeaderFollowsTheListWhenTheRowsFoundBringOrTakeItsScrollBar) {
  WriteNumberedForum(4, 200, [](int i) {
    return i == 7 ? "single\n" : i % 50 == 0 ? "rare\n" : "common\n";
  });
  ASSERT_TRUE(StartShown());
  auto listShowsBar = [] {
    return (GetWindowLongPtrA(app().TopicList, GWL_STYLE) & WS_VSCROLL) != 0;
  };
  // Many rows, few, none, many again, one: each search ends with the list's bar following
  // its rows and the header on its columns, also when rows were shown while it ran (no wait).
  for (int64_t held : {30, 0}) {
    app().SearchListHeldMs = held;
    for (const char* query : {"common", "rare", "nowhere", "common", "common", "single"}) {
      Query(query, kMatchAnyWord, kFieldEntireMessage, 4);
      RunSearch(app());
      DrainMessages();
      EXPECT_EQ(listShowsBar(), std::string(query) == "common") << query << held;
      VListColumns columns = {};
      SendMessageA(app().TopicList, VLM_GETCOLUMNS, 0, reinterpret_cast<LPARAM>(&columns));
      EXPECT_EQ(ChildRect(app().SortButtons[1]).left, columns.topicRight + 2) << query << held;
      EXPECT_EQ(ChildRect(app().SortButtons[3]).left, columns.dateRight + 2) << query << held;
    }
  }
}

TEST_F(SearchTest, HistoryKeepsTheLatestQueryOnTopOnceAndAtMostTwenty) {
  WriteNumberedForum(1, 2, NoText);
  ASSERT_TRUE(Start());
  auto search = [&](const std::string& query) {
    Query(query, kMatchAnyWord, kFieldSubjectOnly, 1);
    RunSearch(app());
  };
  search("alpha");  // finds nothing, stored all the same
  search("beta");
  search("Alpha");  // another spelling is another entry
  search("alpha");
  EXPECT_EQ(ComboItems(app().Query), (Strings{"alpha", "Alpha", "beta"}));
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCURSEL, 0, 0), 0);

  for (int i = 0; i < 25; ++i) search("q" + std::to_string(i));
  const Strings items = ComboItems(app().Query);
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items.front(), "q24");
  EXPECT_EQ(items.back(), "q5");

  AddToHistory(main_, IDC_QUERY, L"");  // empty text: nothing changes
  EXPECT_EQ(ComboItems(app().Query), items);
}

TEST_F(SearchTest, BlankQueriesAndARunningSearchStartNothing) {
  WriteNumberedForum(1, 2, NoText);
  ASSERT_TRUE(Start());
  Query("   ", kMatchAnyWord, kFieldSubjectOnly, 1);
  RunSearch(app());
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(FocusIsIn(app().Query));

  Query("topic", kMatchAnyWord, kFieldSubjectOnly, 1);
  EnableWindow(main_, FALSE);  // as while a search runs
  RunSearch(app());
  EXPECT_EQ(app().Topics.Last(), -1);
  EnableWindow(main_, TRUE);
}

TEST_F(SearchTest, EnterInTheQueryBoxAndInTheOptionBoxesStartsIt) {
  WriteNumberedForum(1, 3, NoText);
  ASSERT_TRUE(Start());
  Query("topic 2", kMatchExact, kFieldSubjectOnly, 1);

  // Without Enter held, the dialog manager's question does nothing else.
  SendMessageA(app().Query, CB_GETDROPPEDSTATE, 0, 0);
  EXPECT_EQ(app().Topics.Last(), -1);

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_RETURN] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(app().Query, CB_GETDROPPEDSTATE, 0, 0);
  keys[VK_RETURN] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(Subjects(), Strings{"Topic 2"});

  Query("topic", kMatchExact, kFieldSubjectOnly, 1);
  SendMessageA(app().MatchMode, WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(app().Topics.Last(), 2);
  Query("author 1", kMatchExact, kFieldAuthorOnly, 1);
  SendMessageA(app().SearchField, WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(Subjects(), Strings{"Topic 1"});
}

}  // namespace
}  // namespace sorvane::testing

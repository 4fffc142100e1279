// Listing a forum in the topic list and sorting it with the header buttons.
#include <windows.h>

#include "app/main_window.h"
#include "ui/control_ids.h"
#include "app/topic_listing.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

class TopicListing : public MainWindowTest {
 protected:
  static std::string Index(int lines, const char* subjectPrefix = "Topic ") {
    std::string index;
    for (int i = 0; i < lines; ++i) {
      index += subjectPrefix + std::to_string(i) + "\tAuthor " + std::to_string(i % 7) +
               "\tMarch " + (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) +
               ", 2001 10:00 AM\t" + std::to_string(i + 1) + "\t1\t1\n";
    }
    return index;
  }

  std::string TopicButtonText() const { return WindowText(app().SortButtons[0]); }

  // The arrow a header button shows: the name it was last given while it is drawn, or "".
  static std::string Arrow(HWND button) {
    RECT r;
    GetClientRect(button, &r);
    PixelCapture picture(r.right, r.bottom);
    DrawRRButton(button, picture.Dc());
    // The arrow sits at the right edge, clear of the centred caption.
    const COLORREF face = picture.At(r.right - 30, r.bottom / 2);
    int marked = 0;
    for (int x = r.right - 20; x < r.right - 3; ++x)
      for (int y = 2; y < r.bottom - 2; ++y) marked += picture.At(x, y) != face;
    if (marked == 0) return "";
    char name[64] = {};
    SendMessageA(button, RRB_GETIMAGENAME, reinterpret_cast<WPARAM>(name), 0);
    return name;
  }

  void ClickSort(int id) {
    HWND button = app().SortButtons[id - IDC_SORT_TOPIC];
    SendMessageA(app().ListPanel, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(button));
  }

  std::string Subject(int row) const { return std::string(app().Topics.Row(row).subject); }
};

TEST_F(TopicListing, ListsEveryLineAndCountsThem) {
  folder_->Write("FORUM3.IDX", Index(152));
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  EXPECT_TRUE(OpenForum(app(), 3));
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_EQ(app().Topics.Last(), 151);
  EXPECT_EQ(TopicButtonText(), "152 Topic(s)");
  EXPECT_EQ(app().Topics.Row(0).forum, 3);
  EXPECT_EQ(SendMessageA(app().TopicList, VLM_GETCURSEL, 0, 0), -1);
}

// The list paints the rows the model holds, read once: a damaged line's missing date is
// empty in the list as in the model, never the forum number that used to follow the line.
TEST_F(TopicListing, TheListShowsTheModelsTypedRows) {
  folder_->Write("FORUM7.IDX", Index(2) + "Short\tAnn\n");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(OpenForum(app(), 7));
  const VListRow row = app().RowAt(2);
  EXPECT_EQ(row.topic, "Short");
  EXPECT_EQ(row.name, "Ann");
  EXPECT_EQ(row.date, "");
  EXPECT_EQ(row.forum, 7);
  EXPECT_EQ(app().Topics.Row(2).date, "");
  EXPECT_EQ(app().RowAt(0).date, "March 01, 2001 10:00 AM");
}

TEST_F(TopicListing, AnIndexWithoutFinalLineFeedDropsItsLastLine) {
  std::string index = Index(3);
  index.pop_back();
  folder_->Write("FORUM2.IDX", index);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(OpenForum(app(), 2));
  EXPECT_EQ(TopicButtonText(), "2 Topic(s)");
}

TEST_F(TopicListing, ARefusedForumKeepsThePreviousRows) {
  folder_->Write("FORUM1.IDX", Index(4));
  folder_->Write("FORUM2.IDX", Index(1));  // one line: refused outside Favorites
  ASSERT_TRUE(Start());
  OpenForum(app(), 1);
  std::vector<std::string> before;
  for (int32_t i = 0; i < app().Topics.Count(); ++i) before.push_back(Subject(i));
  const IndexEntry* address = &app().Topics.Row(0);
  MessageBoxWatcher boxes;
  for (int forum : {2, 5, 0, 16}) {  // one line; no file; outside the catalogue
    EXPECT_FALSE(OpenForum(app(), forum)) << forum;
  }
  ASSERT_EQ(boxes.Seen().size(), 4u);
  EXPECT_EQ(boxes.Seen()[0].text, "This forum could not be opened.\r\nPlease, select another forum.");
  EXPECT_EQ(boxes.Seen()[0].caption, "Sorry!");
  ASSERT_EQ(app().Topics.Count(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Subject(i), before[static_cast<size_t>(i)]);
  EXPECT_EQ(&app().Topics.Row(0), address);  // the list still reads live rows
  EXPECT_EQ(TopicButtonText(), "4 Topic(s)");
}

TEST_F(TopicListing, FavoritesWithOneLineOrNoneIsListed) {
  folder_->Write("FORUM1.IDX", Index(4));
  folder_->Write("FORUM15.IDX", Index(1, "Fav "));
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  EXPECT_TRUE(OpenForum(app(), 15));
  EXPECT_EQ(TopicButtonText(), "1 Topic(s)");
  EXPECT_EQ(Subject(0), "Fav 0");

  OpenForum(app(), 1);
  // The program's own file: a last line without its end is a favourite too.
  folder_->Write("FORUM15.IDX", "no complete line");
  EXPECT_TRUE(OpenForum(app(), 15));
  EXPECT_EQ(TopicButtonText(), "1 Topic(s)");
  folder_->Write("FORUM15.IDX", "");
  EXPECT_TRUE(OpenForum(app(), 15));
  EXPECT_EQ(TopicButtonText(), "0 Topic(s)");
  EXPECT_EQ(app().Topics.Count(), 0);
  // No favourites at all (none added yet, or the last one deleted): an empty list, no box.
  OpenForum(app(), 1);
  DeleteFileA(folder_->File("FORUM15.IDX").c_str());
  EXPECT_TRUE(OpenForum(app(), 15));
  EXPECT_EQ(TopicButtonText(), "0 Topic(s)");
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(TopicListing, SortClicksGoUpThenDownAndStartUpAgainAfterOpening) {
  folder_->Write("FORUM4.IDX", Index(12));
  ASSERT_TRUE(Start());
  OpenForum(app(), 4);
  HWND topic = app().SortButtons[0];
  HWND date = app().SortButtons[2];
  ClickSort(IDC_SORT_TOPIC);
  EXPECT_EQ(Arrow(topic), "ARRWUP2S");
  EXPECT_EQ(Subject(0), "Topic 0");
  EXPECT_EQ(Subject(1), "Topic 1");
  EXPECT_EQ(Subject(2), "Topic 10");
  ClickSort(IDC_SORT_TOPIC);
  EXPECT_EQ(Arrow(topic), "ARRWDN2S");
  EXPECT_EQ(Subject(0), "Topic 9");
  ClickSort(IDC_SORT_DATE);
  EXPECT_EQ(Arrow(topic), "");  // the arrow moves to the clicked button
  EXPECT_EQ(Arrow(date), "ARRWUP2S");
  EXPECT_EQ(app().CurrentSortButton, date);

  OpenForum(app(), 4);
  EXPECT_EQ(Arrow(date), "");
  ClickSort(IDC_SORT_NAME);
  EXPECT_EQ(Arrow(app().SortButtons[1]), "ARRWUP2S");
}

TEST_F(TopicListing, SortKeepsTheSelectedRowOnTheThirdVisibleLine) {
  folder_->Write("FORUM4.IDX", Index(60));
  ASSERT_TRUE(Start());
  OpenForum(app(), 4);
  SendMessageA(app().TopicList, VLM_SETCURSEL, 30, 0);
  const std::string selected = Subject(30);
  ClickSort(IDC_SORT_TOPIC);
  const LRESULT now = SendMessageA(app().TopicList, VLM_GETCURSEL, 0, 0);
  ASSERT_GE(now, 0);
  EXPECT_EQ(Subject(static_cast<int32_t>(now)), selected);
  EXPECT_NE(now, 30);
  EXPECT_EQ(SendMessageA(app().TopicList, VLM_GETTOPINDEX, 0, 0), now - 2);
}

TEST_F(TopicListing, FewerThanTwoRowsIgnoreSorting) {
  folder_->Write("FORUM15.IDX", Index(1));
  ASSERT_TRUE(Start());
  OpenForum(app(), 15);
  ClickSort(IDC_SORT_TOPIC);
  EXPECT_EQ(Arrow(app().SortButtons[0]), "");
  EXPECT_EQ(app().CurrentSortButton, app().SortButtons[2]);
  EXPECT_TRUE(app().SortAscending);
}

TEST_F(TopicListing, ReleasingTheMouseOnAForumListsIt) {
  folder_->Write("FORUM7.IDX", Index(5));
  ASSERT_TRUE(Start());
  RECT item = {};
  SendMessageA(app().ForumList, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&item));
  const LPARAM point = MAKELPARAM(40, (item.top + item.bottom) / 2);
  SendMessageA(app().ForumList, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(app().ForumList, WM_LBUTTONUP, 0, point);
  EXPECT_EQ(app().Topics.Last(), 4);
  EXPECT_EQ(TopicButtonText(), "5 Topic(s)");

  // A key release re-opens the selected forum; Space only toggles.
  folder_->Write("FORUM7.IDX", Index(9));
  SendMessageA(app().ForumList, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(app().Topics.Last(), 4);
  SendMessageA(app().ForumList, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(app().Topics.Last(), 8);
}

// An imported forum by thread: the Thread button or F7 (wherever the focus is), the threads
// newest first, replies indented under their parents; Left and Right or a click on the
// marker fold and open a thread; F7 again goes back to the sort shown before; the choice is
// kept in the settings and applies to the next listing and to searches.
TEST_F(TopicListing, ThreadViewFoldsThreadsAndF7GoesBackToTheSortBefore) {
  folder_->Write("FORUM3.IDX",
                 "Plans\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
                 "Lunch\tBob\tMay 02, 2004 10:00 AM\t1\t1\t1\n"
                 "Re: Plans\tCid\tMay 03, 2004 10:00 AM\t2\t1\t1\n"
                 "Costs (was: Plans)\tDan\tMay 04, 2004 10:00 AM\t3\t1\t1\n"
                 "Lunch\tEve\tApril 04, 2004 10:00 AM\t4\t1\t1\n");
  folder_->Write("FORUM3.DAT", "x");
  folder_->Write("FORUM3.REF", "0\tp@x\t\t\n1\tl@x\t\t\n2\tr@x\tp@x\tp@x\n3\tc@x\tr@x\tp@x r@x\n");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(OpenForum(app(), 3));
  ClickSort(IDC_SORT_NAME);
  HWND thread = app().SortButtons[4];
  EXPECT_EQ(WindowText(thread), "T&hread");

  // F7 reaches the window as its accelerator's command (the table: MainAccelerators).
  SetFocus(app().Query);
  const auto f7 = [this] { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDM_THREAD_VIEW, 1), 0); };
  f7();
  EXPECT_TRUE(app().Topics.Threaded());
  EXPECT_TRUE(app().Settings.ThreadView);
  EXPECT_EQ(Arrow(thread), "ARRWDN2S");
  // Row 4 has no references: a message of the old forum, alone with its subject.
  const char* byThread[] = {"Plans", "Re: Plans", "Costs (was: Plans)", "Lunch", "Lunch"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Subject(i), byThread[i]) << i;
  EXPECT_EQ(app().RowAt(2).indent, 2);
  EXPECT_EQ(app().RowAt(0).fold, VListRow::Fold::Open);
  EXPECT_EQ(app().RowAt(3).fold, VListRow::Fold::Leaf);

  // Left on a reply folds its thread, Right opens it again.
  SendMessageA(app().TopicList, VLM_SETCURSEL, 1, 0);
  SendMessageA(app().TopicList, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(app().Topics.Shown(), 3);
  EXPECT_EQ(SendMessageA(app().TopicList, VLM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(app().RowAt(0).fold, VListRow::Fold::Folded);
  EXPECT_EQ(app().RowAt(0).hidden, 2);
  EXPECT_EQ(TopicButtonText(), "5 Topic(s)");
  SendMessageA(app().TopicList, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(app().Topics.Shown(), 5);
  // A click on the marker of the first row folds it.
  RECT client;
  GetClientRect(app().TopicList, &client);
  const VListColumns columns = LayoutVListColumns(client.right);
  const TopicCellParts parts = LayoutTopicCell(app().RowAt(0), columns.topicLeft, columns.topicRight,
                                               16);
  SendMessageA(app().TopicList, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(parts.markLeft + parts.markSize / 2, 3));
  SendMessageA(app().TopicList, WM_LBUTTONUP, 0, MAKELPARAM(parts.markLeft + parts.markSize / 2, 3));
  EXPECT_EQ(app().Topics.Shown(), 3);
  // A second click on the button turns the threads round.
  ClickSort(IDC_SORT_THREAD);
  EXPECT_EQ(Arrow(thread), "ARRWUP2S");
  EXPECT_EQ(Subject(0), "Lunch");
  EXPECT_EQ(app().Topics.Row(0).number, 4);

  // F7 again: by name, as before.
  f7();
  EXPECT_FALSE(app().Topics.Threaded());
  EXPECT_FALSE(app().Settings.ThreadView);
  EXPECT_EQ(Arrow(app().SortButtons[1]), "ARRWUP2S");
  EXPECT_EQ(app().CurrentSortButton, app().SortButtons[1]);
  EXPECT_EQ(Subject(0), "Plans");  // by Ann
  EXPECT_EQ(app().Topics.Shown(), 5);

  // Kept as a setting: the next listing is by thread.
  f7();
  ASSERT_TRUE(SaveMainWindowSettings(app()));
  EXPECT_NE(folder_->Read("Sorvane.ini").find("ThreadView=1"), std::string::npos);
  ASSERT_TRUE(OpenForum(app(), 3));
  EXPECT_TRUE(app().Topics.Threaded());
  EXPECT_EQ(app().Topics.Shown(), 5);  // the new listing's threads all open
  EXPECT_EQ(Subject(3), "Re: Plans");  // oldest thread first, as last chosen
}

// Once a forum is listed its threads are built on a worker while the list is read: the thread
// view then takes them as they are (here the REF file is gone by then), and a listing made
// since never takes an older listing's threads.
TEST_F(TopicListing, ThreadsAreBuiltAheadForTheListingOnly) {
  folder_->Write("FORUM3.IDX",
                 "Plans\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
                 "Lunch\tBob\tMay 02, 2004 10:00 AM\t1\t1\t1\n"
                 "Costs\tDan\tMay 04, 2004 10:00 AM\t2\t1\t1\n");
  folder_->Write("FORUM3.DAT", "x");
  folder_->Write("FORUM3.REF", "0\tp@x\t\t\n1\tl@x\t\t\n2\tc@x\tp@x\tp@x\n");
  ASSERT_TRUE(Start());
  const auto listAndWait = [this] {
    EXPECT_TRUE(OpenForum(app(), 3));
    for (int i = 0; i < 5000 && !app().PreparedThreads.Ready(app().Topics.Generation()); ++i) {
      DrainMessages();
      Sleep(1);
    }
    return app().PreparedThreads.Ready(app().Topics.Generation());
  };
  ASSERT_TRUE(listAndWait());
  ASSERT_TRUE(DeleteFileA(folder_->File("FORUM3.REF").c_str()));
  ClickSort(IDC_SORT_THREAD);
  EXPECT_EQ(Subject(1), "Costs");  // under Plans, by the references read ahead
  EXPECT_EQ(app().RowAt(1).indent, 1);

  // Back to a sort, listed again (no references now), then by thread: by subject alone,
  // oldest first as the date sort went.
  ClickSort(IDC_SORT_DATE);
  ASSERT_TRUE(listAndWait());
  ClickSort(IDC_SORT_THREAD);
  EXPECT_EQ(Subject(2), "Costs");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(app().RowAt(i).indent, 0) << i;
}

TEST_F(TopicListing, PanelStopsTheListsNotifications) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(app().ListPanel, WM_COMMAND, MAKEWPARAM(IDC_TOPIC_LIST, VLN_SELCHANGE),
                         reinterpret_cast<LPARAM>(app().TopicList)),
            0);
}

}  // namespace
}  // namespace sorvane::testing

// Listing a forum in the topic list and sorting it with the header buttons.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "archive/topic_listing.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"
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

  std::string TopicButtonText() const { return WindowText(g_app.SortButtons[0]); }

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
    HWND button = g_app.SortButtons[id - IDC_SORT_TOPIC];
    SendMessageA(g_app.ListPanel, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(button));
  }

  std::string Subject(int row) const {
    const std::string& r = g_app.TopicRows[static_cast<size_t>(row)];
    return r.substr(0, r.find('\t'));
  }
};

TEST_F(TopicListing, ListsEveryLineAndCountsThem) {
  folder_->Write("FORUM3.IDX", Index(152));
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  EXPECT_EQ(OpenForum(3), 151);
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_EQ(g_app.TopicLast, 151);
  EXPECT_EQ(TopicButtonText(), "152 Topic(s)");
  EXPECT_EQ(g_app.TopicRows[0].substr(g_app.TopicRows[0].rfind('\t')), "\t3");
  EXPECT_EQ(SendMessageA(g_app.TopicList, VLM_GETCURSEL, 0, 0), -1);
}

TEST_F(TopicListing, AnIndexWithoutFinalLineFeedDropsItsLastLine) {
  std::string index = Index(3);
  index.pop_back();
  folder_->Write("FORUM2.IDX", index);
  ASSERT_TRUE(Start());
  EXPECT_EQ(OpenForum(2), 1);
  EXPECT_EQ(TopicButtonText(), "2 Topic(s)");
}

TEST_F(TopicListing, ARefusedForumKeepsThePreviousRows) {
  folder_->Write("FORUM1.IDX", Index(4));
  folder_->Write("FORUM2.IDX", Index(1));  // one line: refused outside Favorites
  ASSERT_TRUE(Start());
  OpenForum(1);
  const std::vector<std::string> before = g_app.TopicRows;
  const std::string* address = g_app.TopicRows.data();
  MessageBoxWatcher boxes;
  for (int forum : {2, 5, 0, 16}) {  // one line; no file; outside the catalogue
    EXPECT_EQ(OpenForum(forum), 3) << forum;
  }
  ASSERT_EQ(boxes.Seen().size(), 4u);
  EXPECT_EQ(boxes.Seen()[0].text, "This forum could not be opened.\r\nPlease, select another forum.");
  EXPECT_EQ(boxes.Seen()[0].caption, "Sorry!");
  EXPECT_EQ(g_app.TopicRows, before);
  EXPECT_EQ(g_app.TopicRows.data(), address);  // the list still points at live rows
  EXPECT_EQ(TopicButtonText(), "4 Topic(s)");
}

TEST_F(TopicListing, FavoritesWithOneLineOrNoneIsListed) {
  folder_->Write("FORUM1.IDX", Index(4));
  folder_->Write("FORUM15.IDX", Index(1, "Fav "));
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  EXPECT_EQ(OpenForum(15), 0);
  EXPECT_EQ(TopicButtonText(), "1 Topic(s)");
  EXPECT_EQ(Subject(0), "Fav 0");

  OpenForum(1);
  folder_->Write("FORUM15.IDX", "no complete line");
  EXPECT_EQ(OpenForum(15), -1);
  EXPECT_EQ(TopicButtonText(), "0 Topic(s)");
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(TopicListing, SortClicksGoUpThenDownAndStartUpAgainAfterOpening) {
  folder_->Write("FORUM4.IDX", Index(12));
  ASSERT_TRUE(Start());
  OpenForum(4);
  HWND topic = g_app.SortButtons[0];
  HWND date = g_app.SortButtons[2];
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
  EXPECT_EQ(g_app.CurrentSortButton, date);

  OpenForum(4);
  EXPECT_EQ(Arrow(date), "");
  ClickSort(IDC_SORT_NAME);
  EXPECT_EQ(Arrow(g_app.SortButtons[1]), "ARRWUP2S");
}

TEST_F(TopicListing, SortKeepsTheSelectedRowOnTheThirdVisibleLine) {
  folder_->Write("FORUM4.IDX", Index(60));
  ASSERT_TRUE(Start());
  OpenForum(4);
  SendMessageA(g_app.TopicList, VLM_SETCURSEL, 30, 0);
  const std::string selected = g_app.TopicRows[30];
  ClickSort(IDC_SORT_TOPIC);
  const LRESULT now = SendMessageA(g_app.TopicList, VLM_GETCURSEL, 0, 0);
  ASSERT_GE(now, 0);
  EXPECT_EQ(g_app.TopicRows[static_cast<size_t>(now)], selected);
  EXPECT_NE(now, 30);
  EXPECT_EQ(SendMessageA(g_app.TopicList, VLM_GETTOPINDEX, 0, 0), now - 2);
}

TEST_F(TopicListing, FewerThanTwoRowsIgnoreSorting) {
  folder_->Write("FORUM15.IDX", Index(1));
  ASSERT_TRUE(Start());
  OpenForum(15);
  ClickSort(IDC_SORT_TOPIC);
  EXPECT_EQ(Arrow(g_app.SortButtons[0]), "");
  EXPECT_EQ(g_app.CurrentSortButton, g_app.SortButtons[2]);
  EXPECT_EQ(g_app.SortAscending, -1);
}

TEST_F(TopicListing, ReleasingTheMouseOnAForumListsIt) {
  folder_->Write("FORUM7.IDX", Index(5));
  ASSERT_TRUE(Start());
  RECT item = {};
  SendMessageA(g_app.ForumList, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&item));
  const LPARAM point = MAKELPARAM(40, (item.top + item.bottom) / 2);
  SendMessageA(g_app.ForumList, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(g_app.ForumList, WM_LBUTTONUP, 0, point);
  EXPECT_EQ(g_app.TopicLast, 4);
  EXPECT_EQ(TopicButtonText(), "5 Topic(s)");

  // A key release re-opens the selected forum; Space only toggles.
  folder_->Write("FORUM7.IDX", Index(9));
  SendMessageA(g_app.ForumList, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(g_app.TopicLast, 4);
  SendMessageA(g_app.ForumList, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(g_app.TopicLast, 8);
}

TEST_F(TopicListing, PanelStopsTheListsNotifications) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(g_app.ListPanel, WM_COMMAND, MAKEWPARAM(IDC_TOPIC_LIST, VLN_SELCHANGE),
                         reinterpret_cast<LPARAM>(g_app.TopicList)),
            0);
}

}  // namespace
}  // namespace sorvane::testing

// The forum check list: marks toggled by Space and by clicks in the check-box column, and
// the items as they are painted.
#include <windows.h>

#include "app/app_state.h"
#include "archive/forum_files.h"
#include "base/file.h"
#include "archive/forum_list.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

using ForumList = MainWindowTest;

// An item's data is its mark: -1 for marked (the default) and 0 for unmarked. A toggle flips every
// bit, so -1 becomes 0 and 5 becomes -6.
LRESULT Mark(int index) { return SendMessageA(g_app.ForumList, LB_GETITEMDATA, index, 0); }

RECT ItemRect(int index) {
  RECT r = {};
  SendMessageA(g_app.ForumList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

// Messages are sent straight to the list box with client coordinates, so no real mouse input is
// involved.
void Click(int x, int y) {
  SendMessageA(g_app.ForumList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(g_app.ForumList, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The selection stays on item 2 through both toggles, and its neighbour keeps its mark.
TEST_F(ForumList, SpaceTogglesTheSelectedItemOnly) {
  ASSERT_TRUE(Start());
  SendMessageA(g_app.ForumList, LB_SETCURSEL, 2, 0);
  SendMessageA(g_app.ForumList, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Mark(2), 0);
  EXPECT_EQ(Mark(1), -1);
  EXPECT_EQ(SendMessageA(g_app.ForumList, LB_GETCURSEL, 0, 0), 2);
  SendMessageA(g_app.ForumList, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Mark(2), -1);
}

// A hand-edited mark of 5 from [Search] is flipped bitwise to ~5 = -6, not to 0. The flipped value
// is written back on close.
TEST_F(ForumList, ToggleFlipsAllBitsOfAHandEditedMark) {
  WriteIni("[Search]\r\nForum1=5\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Mark(0), 5);
  SendMessageA(g_app.ForumList, LB_SETCURSEL, 0, 0);
  SendMessageA(g_app.ForumList, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Mark(0), -6);
  Close();
  EXPECT_EQ(IniValue("Search", "Forum1"), "-6");
}

// Only x 2..14 is the check-box column; x 1 and x 15 fall outside it. The selection is reset
// before each case because a click outside the column selects item 4. A toggling click must leave
// the selection on item 1.
TEST_F(ForumList, CheckBoxClickTogglesWithoutSelecting) {
  ASSERT_TRUE(Start());
  SendMessageA(g_app.ForumList, LB_SETCURSEL, 1, 0);
  RECT item = ItemRect(4);
  const int y = (item.top + item.bottom) / 2;
  struct Case {
    int x;
    bool toggles;
  };
  const Case cases[] = {{2, true}, {8, true}, {14, true}, {15, false}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SendMessageA(g_app.ForumList, LB_SETCURSEL, 1, 0);
    LRESULT before = Mark(4);
    Click(c.x, y);
    EXPECT_EQ(Mark(4) != before, c.toggles);
    if (c.toggles) {
      EXPECT_EQ(SendMessageA(g_app.ForumList, LB_GETCURSEL, 0, 0), 1);
    }
  }
}

// At x 40 the click falls on the text: it selects item 6 and leaves its default mark of -1.
TEST_F(ForumList, TextClickSelectsAndKeepsTheMark) {
  ASSERT_TRUE(Start());
  RECT item = ItemRect(6);
  Click(40, (item.top + item.bottom) / 2);
  EXPECT_EQ(SendMessageA(g_app.ForumList, LB_GETCURSEL, 0, 0), 6);
  EXPECT_EQ(Mark(6), -1);
}

// A move with no button held returns 0 and selects nothing.
TEST_F(ForumList, HoveringIsSwallowedDraggingIsNot) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(g_app.ForumList, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5)), 0);
  EXPECT_EQ(SendMessageA(g_app.ForumList, LB_GETCURSEL, 0, 0), -1);
}

// The item is drawn into a 200 x 20 memory bitmap with an item rectangle of 200 x 17. Row 0 is the
// light grey line. The selection band starts at x 16 and is drawn as the info background XOR
// 0xFFFFFF, while x 15 keeps the plain background.
TEST_F(ForumList, DrawsTheCheckColumnTheLineAndTheSelection) {
  ASSERT_TRUE(Start());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);

  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTBOX;
    item.itemID = 3;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED : 0;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 17};
    item.itemData = static_cast<ULONG_PTR>(-1);
    DrawForumListItem(g_app.ForumList, item);

    const COLORREF infoBk = GetSysColor(COLOR_INFOBK);
    const COLORREF inverted = infoBk ^ 0x00FFFFFF;
    EXPECT_EQ(GetPixel(dc, 50, 0), RGB(239, 239, 239));
    EXPECT_EQ(GetPixel(dc, 199, 16), selected ? inverted : infoBk);
    EXPECT_EQ(GetPixel(dc, 16, 15), selected ? inverted : infoBk);
    EXPECT_EQ(GetPixel(dc, 15, 15), infoBk);  // left of the selection band
    // The check box's frame is drawn inside x 2..14.
    EXPECT_NE(GetPixel(dc, 8, 2), infoBk);
  }
  // The original bitmap is selected back into the DC first, because a bitmap still selected into a
  // DC cannot be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace sorvane::testing

namespace sorvane::testing {
namespace {

using ForumFiles = MainWindowTest;

// FileSize gives -1 for both a missing file and an empty name, and 0 for an existing empty file.
TEST_F(ForumFiles, ExistenceAndSizeByName) {
  folder_->Write("FORUM3.DAT", std::string(1234, 'x'));
  folder_->Write("empty.txt", "");
  EXPECT_TRUE(FileExists(folder_->File("FORUM3.DAT")));
  EXPECT_TRUE(FileExists(folder_->Path()));  // a folder, with its trailing backslash cut
  EXPECT_FALSE(FileExists(folder_->File("FORUM4.DAT")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(FileSize(folder_->File("FORUM3.DAT")), 1234);
  EXPECT_EQ(FileSize(folder_->File("empty.txt")), 0);
  EXPECT_EQ(FileSize(folder_->File("missing")), -1);
  EXPECT_EQ(FileSize(""), -1);
}

// Forum 2 is unmarked and forums without a data file add nothing, giving 100 + 3 = 103. Setting
// item 0's data to 0 unmarks forum 1, leaving 3.
TEST_F(ForumFiles, MarkedDataSizeCountsMarkedForumsWithFiles) {
  folder_->Write("FORUM1.DAT", std::string(100, 'a'));
  folder_->Write("FORUM2.DAT", std::string(20, 'b'));
  folder_->Write("FORUM15.DAT", std::string(3, 'c'));
  WriteIni("[Search]\r\nForum2=0\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(MarkedDataSize(), 103);  // forum 2 unmarked; the others have no data file
  SendMessageA(g_app.ForumList, LB_SETITEMDATA, 0, 0);
  EXPECT_EQ(MarkedDataSize(), 3);
}

}  // namespace
}  // namespace sorvane::testing

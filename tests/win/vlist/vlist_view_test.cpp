// The topic list's host messages, scroll bar requests, wheel and keyboard.
#include "vlist_fixture.h"

#include <algorithm>

#include "ui/dialog_template.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// Returning 0 for every message leaves all handling to the dialog manager's defaults.
INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

TEST_F(VListTest, CreatesWithTheClassAndStyles) {
  char name[64] = {};
  GetClassNameA(list_, name, sizeof name);
  EXPECT_STREQ(name, "TEMBAVLIST32");
  LONG style = GetWindowLongA(list_, GWL_STYLE);
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_TRUE(style & WS_VISIBLE);
  // The fixture's list, created with FALSE as the last argument, has no client edge; the
  // dialog-units test shows that TRUE adds one.
  EXPECT_EQ(GetWindowLongA(list_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(GetDlgCtrlID(list_), kListId);
  // The list asks for all keys, Tab included, and moves focus itself, as the Tab tests below
  // check.
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTALLKEYS);
  HDC dc = GetDC(list_);
  // A return of 1 reports the background as already erased.
  EXPECT_EQ(Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), 1);
  ReleaseDC(list_, dc);
  EXPECT_EQ(Selected(), -1);
  // A second list registers the class again, harmlessly.
  HWND second = CreateVList32(host_, kListId + 1, 0, 140, 100, 50, FALSE);
  EXPECT_NE(second, nullptr);
  DestroyWindow(second);
}

TEST_F(VListTest, DialogUnitsAreConvertedAndGetAnEdge) {
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 200, 100, "Units", 8,
                        "MS Sans Serif");
  HWND box = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialog.Get(), nullptr,
                                        SilentDialogProc, 0);
  ASSERT_NE(box, nullptr);
  HWND list = CreateVList32(box, 7, 10, 20, 100, 40, TRUE);
  ASSERT_NE(list, nullptr);
  // This is the rectangle in dialog units, at (10, 20) and sized 100 by 40, so right is 110 and
  // bottom is 60; MapDialogRect converts it to pixels with the dialog's font, and the list must
  // land on it exactly.
  RECT expected = {10, 20, 110, 60};
  MapDialogRect(box, &expected);
  RECT actual = ChildRect(list);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
  EXPECT_TRUE(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  DestroyWindow(box);
}

TEST_F(VListTest, EmptyListIgnoresEverythingButTab) {
  ShowRows(5);
  rows_.clear();
  Send(VLM_SETDATA, 0, -5);  // negative last index: empty
  Send(VLM_REFRESH);
  Settle();
  EXPECT_EQ(Selected(), -1);
  SetFocus(list_);
  DrainMessages();
  TakeNotes();
  // None of these keys, clicks, scrolls or wheel turns may raise a notification or change the
  // selection or top row on an empty list.
  for (WPARAM key : {VK_RETURN, VK_SPACE, VK_DELETE, VK_DOWN, VK_END, VK_NEXT}) Key(key);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  Scroll(SB_LINEDOWN);
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  Settle();
  EXPECT_TRUE(TakeNotes().empty());
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Top(), 0);
  // A click on an empty list must not leave the mouse captured.
  EXPECT_EQ(GetCapture(), nullptr);

  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), button_);
}

TEST_F(VListTest, TabMovesFocusForwardAndShiftTabBackward) {
  ShowRows(3);
  HWND before = CreateWindowExA(0, "BUTTON", "Prev", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100,
                                200, 80, 24, host_, nullptr, GetModuleHandleA(nullptr), nullptr);
  // HWND_TOP puts the new button first in z-order, which is the order Tab follows, so Shift+Tab
  // from the list reaches it.
  SetWindowPos(before, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // first in tab order
  SetFocus(list_);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), button_);

  SetFocus(list_);
  {
    // Shift is held only for this block and released when HeldKeys goes out of scope.
    HeldKeys shift({VK_SHIFT});
    Key(VK_TAB);
  }
  EXPECT_EQ(GetFocus(), before);
}

TEST_F(VListTest, DataWithoutAnArrayIsEmpty) {
  // A null array is taken as empty whatever last index is given, so End selects nothing and
  // SETCURSEL answers -1.
  Send(VLM_SETDATA, 0, 20);
  Send(VLM_REFRESH);
  Settle();
  Key(VK_END);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Send(VLM_SETCURSEL, 3, 1), -1);
}

TEST_F(VListTest, SetCurSelClampsAndDoesNotScroll) {
  ShowRows(5);
  // An index past the end clamps to the last row (10 becomes 4), while a negative index clears the
  // selection and returns -1.
  EXPECT_EQ(Send(VLM_SETCURSEL, 10, 1), 4);
  EXPECT_EQ(Selected(), 4);
  EXPECT_EQ(Send(VLM_SETCURSEL, static_cast<WPARAM>(-7), 1), -1);
  EXPECT_EQ(Selected(), -1);

  ShowRows(100);
  Send(VLM_SETTOPINDEX, 20, 1);
  // With rows 20 to 29 in view, selecting row 90 leaves the top at 20, since SETCURSEL never
  // scrolls.
  EXPECT_EQ(Send(VLM_SETCURSEL, 90, 1), 90);
  Settle();
  EXPECT_EQ(Top(), 20);
}

TEST_F(VListTest, SetDataDropsSelectionAndScrollsToTop) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 40, 1);
  Send(VLM_SETCURSEL, 45, 1);
  // Setting data, even the same array again, drops the selection and returns to the top without a
  // refresh.
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), 99);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Top(), 0);
}

TEST_F(VListTest, SetTopIndexLimits) {
  ShowRows(100);
  struct Case {
    int wanted, top;
  };
  // With 100 rows and ten in view, the highest top is 100 − 10 = 90, so 500 becomes 90 and −3
  // becomes 0; the scroll bar's position follows each time.
  const Case cases[] = {{500, 90}, {90, 90}, {89, 89}, {-3, 0}, {0, 0}, {37, 37}};
  for (const Case& c : cases) {
    EXPECT_EQ(Send(VLM_SETTOPINDEX, static_cast<WPARAM>(c.wanted), 1), c.top) << c.wanted;
    EXPECT_EQ(Top(), c.top) << c.wanted;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), c.top) << c.wanted;
  }
  // All rows fit: the first row stays on top.
  ShowRows(3);
  // When all three rows fit, the top stays 0; a click at y = 2 then hits row 0, showing that no
  // offset was applied.
  EXPECT_EQ(Send(VLM_SETTOPINDEX, 2, 1), 0);
  Settle();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  EXPECT_EQ(Selected(), 0);
}

TEST_F(VListTest, EnsureVisibleScrollsTheLeast) {
  ShowRows(100);  // ten rows in view
  Send(VLM_SETTOPINDEX, 20, 1);
  struct Case {
    int row, top;
  };
  // With rows 20 to 29 in view, rows 25 and 29 need no scroll; row 30 becomes the last visible row
  // (top 21) and row 60 likewise (top 51); row 50, now above the view, becomes the top; row 500
  // clamps to row 99 (top 90) and −4 to row 0.
  const Case cases[] = {{25, 20}, {29, 20}, {30, 21}, {60, 51}, {50, 50}, {3, 3}, {500, 90},
                        {-4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Send(VLM_ENSUREVISIBLE, static_cast<WPARAM>(c.row), 1), c.top) << c.row;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), c.top) << c.row;
  }
}

TEST_F(VListTest, ScrollBarFollowsRowsAndPageUnlessTheHostKeepsIt) {
  auto barShown = [this] { return (GetWindowLongPtrA(list_, GWL_STYLE) & WS_VSCROLL) != 0; };
  // Many rows, the same again (the bar is left alone), all fitting, many again.
  for (int rows : {100, 100, 3, 40}) {
    ShowRows(rows);
    const SCROLLINFO info = VListScrollInfo(list_);
    // The bar is shown only when the rows exceed the visible count; for 3 rows nMax is 2 and nPage
    // is 3.
    EXPECT_EQ(barShown(), rows > kVisibleRows) << rows;
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, rows - 1);
    EXPECT_EQ(info.nPage, static_cast<UINT>(std::min(kVisibleRows, rows)));
    EXPECT_EQ(info.nPos, 0);
  }

  // Refreshes that keep the bar leave it as the last plain one set it, whatever the rows.
  Send(VLM_SETTOPINDEX, 20, 1);
  for (int rows : {3, 0, 7}) {
    // One extra empty string ends the array, and the last index is rows − 1, so 0 rows gives −1,
    // which means empty.
    rows_.assign(static_cast<size_t>(rows) + 1, "Topic\tName");
    rows_.back().clear();
    Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), rows - 1);
    Send(VLM_REFRESH, VLR_KEEPSCROLLBAR);
    EXPECT_TRUE(barShown()) << rows;
    // Row count 39 and position 20 are the ones left by the 40-row plain refresh and the
    // SETTOPINDEX above.
    EXPECT_EQ(VListScrollInfo(list_).nMax, 39) << rows;
    EXPECT_EQ(VListScrollInfo(list_).nPos, 20) << rows;
  }
  // The next plain refresh sets it for the rows.
  Send(VLM_REFRESH);
  EXPECT_FALSE(barShown());
  // The last data held 7 rows: they fit, so the bar is hidden and nMax is 6.
  EXPECT_EQ(VListScrollInfo(list_).nMax, 6);
}

TEST_F(VListTest, ScrollRequests) {
  ShowRows(100);
  struct Case {
    int startTop;
    WORD request;
    WORD position;
    int top;
  };
  // Pages are ten rows and clamp to 0..90; thumb tracking goes to its position, clamped (95
  // becomes 90), while SB_THUMBPOSITION and SB_ENDSCROLL leave the top where it was.
  const Case cases[] = {
      {0, SB_BOTTOM, 0, 90},      {85, SB_PAGEDOWN, 0, 90},  {50, SB_PAGEDOWN, 0, 60},
      {50, SB_PAGEUP, 0, 40},     {5, SB_PAGEUP, 0, 0},      {50, SB_LINEUP, 0, 49},
      {0, SB_LINEUP, 0, 0},       {50, SB_LINEDOWN, 0, 51},  {90, SB_LINEDOWN, 0, 90},
      {50, SB_TOP, 0, 0},         {0, SB_THUMBTRACK, 42, 42}, {0, SB_THUMBTRACK, 95, 90},
      {7, SB_THUMBPOSITION, 42, 7}, {7, SB_ENDSCROLL, 0, 7},
  };
  for (const Case& c : cases) {
    Send(VLM_SETTOPINDEX, c.startTop, 1);
    Scroll(c.request, c.position);
    EXPECT_EQ(Top(), c.top) << c.startTop << " request " << c.request;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), c.top) << c.startTop << " request " << c.request;
  }
  // The selection never moves while scrolling.
  Send(VLM_SETCURSEL, 3, 1);
  Scroll(SB_BOTTOM);
  EXPECT_EQ(Selected(), 3);
}

TEST_F(VListTest, ShortListDoesNotScroll) {
  ShowRows(3);
  // Three rows fit, so no request, not even tracking the thumb to row 2, moves the top from 0.
  for (WORD request : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK}) {
    Send(WM_VSCROLL, MAKEWPARAM(request, 2), 0);
    EXPECT_EQ(Top(), 0) << request;
  }
}

TEST_F(VListTest, LongListTakesThumbOnlyWhenReleased) {
  ShowRows(70000);
  // The 16-bit drag position is not used beyond 65,536 rows.
  Scroll(SB_THUMBTRACK, 500);
  EXPECT_EQ(Top(), 0);
  // Outside a drag the tracking position is the current one: nothing moves.
  Scroll(SB_THUMBPOSITION, 500);
  EXPECT_EQ(Top(), 0);
  Scroll(SB_BOTTOM);
  // Bottom is 70000 − 10 = 69990, and the scroll bar's position is set to the same value.
  EXPECT_EQ(Top(), 70000 - kVisibleRows);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 70000 - kVisibleRows);
}

TEST_F(VListTest, WheelScrollsOneRowPerMessage) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 50, 1);
  // The wheel moves one row per message whatever the delta: +240 scrolls up from 50 to 49, and
  // −360 scrolls down from 49 back to 50.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_EQ(Top(), 49);
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
  EXPECT_EQ(Top(), 50);
}

TEST_F(VListTest, EndOnShortList) {
  ShowRows(3);
  // End selects the last of three rows without scrolling, because all of them fit.
  Key(VK_END);
  Settle();
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Top(), 0);
  Scroll(SB_LINEDOWN);
  EXPECT_EQ(Top(), 0);
  Key(VK_HOME);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(VListTest, ArrowKeys) {
  ShowRows(100);
  struct Case {
    int top, selected;
    WPARAM key;
    int newTop, newSelected;
  };
  const Case cases[] = {
      {20, -1, VK_DOWN, 20, 20},  // nothing selected: the first visible row
      {20, -1, VK_UP, 20, 20},
      {20, 25, VK_RIGHT, 20, 26}, {20, 25, VK_LEFT, 20, 24},
      {20, 29, VK_DOWN, 21, 30},  // leaving the page at the bottom: last visible row
      {20, 20, VK_UP, 19, 19},    // leaving at the top: first visible row
      {20, 0, VK_UP, 0, 0},       {0, 99, VK_DOWN, 90, 99},
      {50, 10, VK_DOWN, 2, 11},   // far above the page: shown as the last visible row
      {50, 95, VK_UP, 90, 94},    // far below: as high as the list allows
  };
  // Each case places the top first and then the selection, since SETCURSEL does not scroll and
  // would otherwise leave the view as the case needs it.
  for (const Case& c : cases) {
    Send(VLM_SETTOPINDEX, c.top, 1);
    Send(VLM_SETCURSEL, static_cast<WPARAM>(c.selected), 1);
    Settle();
    Key(c.key);
    Settle();
    EXPECT_EQ(Top(), c.newTop) << c.top << "/" << c.selected << " key " << c.key;
    EXPECT_EQ(Selected(), c.newSelected) << c.top << "/" << c.selected << " key " << c.key;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), c.newTop);
  }
}

// The first Page Down goes to the last visible row (9), and later ones move nine rows, keeping the
// selection as the last visible row; Page Up mirrors this from the first visible row, and both
// stop at row 0 or 99.
TEST_F(VListTest, PageKeysMoveToTheEdgeFirstThenByPages) {
  ShowRows(100);
  const struct {
    WPARAM key;
    int top, selected;
  } steps[] = {
      {VK_NEXT, 0, 9},  {VK_NEXT, 9, 18},  {VK_NEXT, 18, 27}, {VK_PRIOR, 18, 18},
      {VK_PRIOR, 9, 9}, {VK_PRIOR, 0, 0},  {VK_PRIOR, 0, 0},  {VK_END, 90, 99},
      {VK_NEXT, 90, 99}, {VK_HOME, 0, 0},
  };
  for (const auto& step : steps) {
    Key(step.key);
    Settle();
    EXPECT_EQ(Top(), step.top) << step.key;
    EXPECT_EQ(Selected(), step.selected) << step.key;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), step.top) << step.key;
  }
}

// Data is replaced with three rows and no refresh, yet Page Down stops at row 2, so keys use the
// new count at once; the final Settle lets the pending paint run on those rows.
TEST_F(VListTest, KeysStayWithinNewRowsBeforeTheNextPaint) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 50, 1);
  std::vector<std::string> few = {"a", "b", "c"};
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(few.data()), 2);
  Key(VK_NEXT);
  EXPECT_EQ(Selected(), 2);
  Key(VK_NEXT);
  EXPECT_EQ(Selected(), 2);
  Settle();
}

TEST_F(VListTest, EnterSpaceDeleteNotify) {
  ShowRows(4);
  TakeNotes();
  Key(VK_RETURN);
  Key(VK_SPACE);
  Key(VK_DELETE);
  Key('A');
  // Notifications arrive in key order, and an ordinary letter sends none.
  EXPECT_EQ(TakeNotes(), (std::vector<WORD>{VLN_RETURN, VLN_SPACE, VLN_DELETE}));
  // The notification codes are pinned to their numeric values, so a change to them fails this
  // test.
  EXPECT_EQ(VLN_RETURN, 0x414);
  EXPECT_EQ(VLN_DELETE, 0x416);
}

}  // namespace
}  // namespace sorvane::testing

// The topic list's mouse handling, focus and the repeated selection notification.
#include "vlist_fixture.h"

#include "win_test_support.h"

namespace sorvane::testing {
namespace {

LPARAM AtRow(int visibleRow) { return MAKELPARAM(30, visibleRow * kRowHeight + 4); }

TEST_F(VListTest, ClickSelectsTheRowAndTakesFocus) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 30, 1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(3));
  EXPECT_EQ(GetCapture(), list_);
  EXPECT_EQ(GetFocus(), list_);
  Send(WM_LBUTTONUP, 0, AtRow(3));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Selected(), 33);
  EXPECT_EQ(Top(), 30);
  // Below the last row of a short list: the last row.
  ShowRows(4);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(8));
  Send(WM_LBUTTONUP, 0, AtRow(8));
  EXPECT_EQ(Selected(), 3);
}

TEST_F(VListTest, DoubleClickSelectsAndNotifies) {
  ShowRows(20);
  TakeNotes();
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, AtRow(5));
  EXPECT_EQ(Selected(), 5);
  EXPECT_EQ(CountNotes(VLN_DBLCLK), 1);
}

TEST_F(VListTest, DragSelectsAndScrolls) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 50, 1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(2));
  Settle();
  EXPECT_EQ(Selected(), 52);

  Send(WM_MOUSEMOVE, MK_LBUTTON, AtRow(5));
  Settle();
  EXPECT_EQ(Selected(), 55);
  EXPECT_EQ(Top(), 50);

  // Another button or a modifier held: no selection.
  for (int keys : {MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_CONTROL, MK_LBUTTON | MK_RBUTTON,
                   0}) {
    Send(WM_MOUSEMOVE, keys, AtRow(7));
    EXPECT_EQ(Selected(), 55) << keys;
  }

  // Near the top edge: one row up per message.
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 1));
  Settle();
  EXPECT_EQ(Selected(), 49);
  EXPECT_EQ(Top(), 49);
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 1));
  Settle();
  EXPECT_EQ(Selected(), 48);
  EXPECT_EQ(Top(), 48);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 48);

  // Farther above, faster: 30 pixels above climb 30 / 13 + 1 = 3 rows.
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, static_cast<WORD>(-30)));
  Settle();
  EXPECT_EQ(Selected(), 45);
  EXPECT_EQ(Top(), 45);

  // Below the window: the row under the cursor becomes the last visible row.
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, kVisibleRows * kRowHeight + 20));
  Settle();
  EXPECT_EQ(Selected(), 45 + 11);
  EXPECT_EQ(Top(), 45 + 11 - kVisibleRows + 1);

  Send(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(VListTest, DragStopsAtTheFirstRow) {
  ShowRows(100);
  Send(VLM_SETTOPINDEX, 1, 1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(0));
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, static_cast<WORD>(-200)));
  Settle();
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Top(), 0);
  Send(WM_LBUTTONUP, 0, 0);
}

TEST_F(VListTest, ReleaseEndsCaptureAlsoAfterTheListWasEmptied) {
  ShowRows(10);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(1));
  Send(VLM_SETDATA, 0, -1);
  Send(WM_LBUTTONUP, 0, AtRow(1));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(VListTest, SelectionNotificationRepeatsWithEveryPaint) {
  ShowRows(100);
  TakeNotes();
  Send(VLM_SETCURSEL, 2, 1);
  EXPECT_EQ(TakeNotes(), std::vector<WORD>{VLN_SELCHANGE});

  InvalidateRect(list_, nullptr, FALSE);
  Settle();
  EXPECT_EQ(TakeNotes(), std::vector<WORD>{VLN_SELCHANGE});

  SetFocus(list_);
  DrainMessages();
  EXPECT_EQ(TakeNotes(), (std::vector<WORD>{VLN_SELCHANGE, VLN_SETFOCUS}));
  SetFocus(button_);
  DrainMessages();
  EXPECT_EQ(TakeNotes(), (std::vector<WORD>{VLN_SELCHANGE, VLN_KILLFOCUS}));

  // Out of view: no notification.
  Scroll(SB_BOTTOM);
  EXPECT_EQ(CountNotes(VLN_SELCHANGE), 0);
  Scroll(SB_TOP);
  EXPECT_EQ(CountNotes(VLN_SELCHANGE), 1);
}

TEST_F(VListTest, FocusWithoutSelectionOnlyNotifies) {
  ShowRows(10);
  TakeNotes();
  SetFocus(list_);
  SetFocus(button_);
  DrainMessages();
  EXPECT_EQ(TakeNotes(), (std::vector<WORD>{VLN_SETFOCUS, VLN_KILLFOCUS}));
}

// Drags the scroll bar's thumb with real mouse input from the top of its track to `fraction`
// of the track's height and releases it.
void DragThumb(HWND host, HWND list, double fraction) {
  SetForegroundWindow(host);
  DrainMessages();
  RECT r;
  GetWindowRect(list, &r);
  int x = r.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  int from = r.top + arrow + 3;
  int to = r.top + arrow + static_cast<int>((r.bottom - r.top - 2 * arrow) * fraction);
  auto mouse = [](DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
  };
  SetCursorPos(x, from);
  mouse(MOUSEEVENTF_LEFTDOWN);
  SetCursorPos(x, (from + to) / 2);
  mouse(MOUSEEVENTF_MOVE);
  SetCursorPos(x, to);
  mouse(MOUSEEVENTF_MOVE);
  mouse(MOUSEEVENTF_LEFTUP);
  for (int i = 0; i < 20; ++i) {
    DrainMessages();
    Sleep(10);
  }
}

TEST_F(VListTest, ThumbDragUsesTheFullRange) {
  // Up to 65,536 rows the 16-bit drag position moves the list; beyond, only the 32-bit
  // position at the release does, so rows past 65,535 can be reached.
  for (int count : {1000, 100000}) {
    ShowRows(count);
    DragThumb(host_, list_, 0.8);
    int top = Top();
    EXPECT_GT(top, count / 2) << count;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), top) << count;
  }
  EXPECT_GT(Top(), 65535);
}

}  // namespace
}  // namespace sorvane::testing

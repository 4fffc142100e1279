// Keys and mouse on a real editor window: selection by keys, deletion with its bookmark rules,
// scroll-lock mode, clicks, margin line selection, auto-scroll and drag and drop.
#include "edit_fixture.h"

#include <commctrl.h>

#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// The text has one line "line i" for each i from 0 to count - 1, each followed by a line end.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST_F(EditTest, ShiftDownExtendsToTheSameOrShorterColumn) {
  SetText("abcdefgh\nxy\nabcdefgh");
  Caret(5, 0);
  Key(VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(Get(EDM_GETCARETLINE), 1);
  EXPECT_EQ(Get(EDM_GETCARETCOL), 2);
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "fgh\r\nxy");
  Key(VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(Get(EDM_GETCARETCOL), 5);  // the wanted column comes back
  Key(VK_DOWN);
  // Down without Shift drops the selection.
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 0);
}

TEST_F(EditTest, BackspaceJoinsLinesKeepingTheUpperBookmark) {
  SetText("zero\none\ntwo\nthree\nfour\nfive\nsix");
  Send(EDM_TOGGLEBOOKMARK, 0, 4);
  Caret(0, 5);
  Send(EDM_TOGGLEBOOKMARK, 0, 5);
  Key(VK_BACK);
  EXPECT_EQ(Line(4), "fourfive");
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 4), 1);
  EXPECT_EQ(Get(EDM_GETBOOKMARKCOUNT), 1);

  Caret(0, 4);
  Send(EDM_TOGGLEBOOKMARK, 0, 4);  // clears it: the caret line was bookmarked
  Send(EDM_TOGGLEBOOKMARK, 0, 3);
  Key(VK_BACK);
  EXPECT_EQ(Line(3), "threefourfive");
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 3), 1);
}

TEST_F(EditTest, DeleteInFreeCaretModePadsAndUndoesInOneStep) {
  SetText("ab\ncd");
  // Without a confined caret it can stand past the line end; column 5 on "ab" is three columns
  // beyond its end.
  Send(EDM_SETCONFINECARET, 0);
  Caret(5, 0);
  EXPECT_EQ(Get(EDM_GETCARETCOL), 5);
  // Delete fills the gap with three spaces before joining the next line, and one Undo removes both
  // the spaces and the join.
  Key(VK_DELETE);
  EXPECT_EQ(Line(0), "ab   cd");
  EXPECT_EQ(Get(EDM_GETLINECOUNT), 1);
  Send(EDM_UNDO, 0, 1);
  EXPECT_EQ(Text(), "ab\r\ncd");

  Send(EDM_SETCONFINECARET, 1);
  Send(EDM_TOGGLEBOOKMARK, 0, 1);
  Caret(2, 1);
  Key(VK_DELETE);  // at the end of the text: a beep and the bookmark goes
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 1), 0);
}

TEST_F(EditTest, InsertTogglesOverwriteAndScrollLockScrollsTheView) {
  SetText(Lines(100));
  Key(VK_INSERT);
  EXPECT_NE(Get(EDM_GETOVERWRITE), 0);
  Send(EDM_TOGGLEOVERWRITE);
  EXPECT_EQ(Get(EDM_GETOVERWRITE), 0);

  // The key is shown as toggled on while Scroll Lock is pressed, which turns scroll-lock mode on,
  // and is shown as off again before the next key.
  SetKeyToggled(VK_SCROLL, true);
  Key(VK_SCROLL);
  SetKeyToggled(VK_SCROLL, false);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Get(EDM_GETTOPLINE), 2);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 0);
  Key(VK_NEXT);
  EXPECT_EQ(Get(EDM_GETTOPLINE), 2 + Get(EDM_GETVISIBLELINES));
  Key(VK_SCROLL);  // toggle now off: the view follows the caret again
  EXPECT_EQ(Get(EDM_GETTOPLINE), 0);
  Key(VK_DOWN);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 1);
}

TEST_F(EditTest, ClickShiftClickAndMarginLineSelection) {
  SetText("zero\none\ntwo\nthree\nfour");
  Mouse(WM_LBUTTONDOWN, ColumnX(2), LineY(1));
  Mouse(WM_LBUTTONUP, ColumnX(2), LineY(1));
  EXPECT_EQ(Get(EDM_GETCARETCOL), 2);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 1);
  EXPECT_EQ(TakeNotes(), std::vector<int>{int(NM_CLICK)});
  HoldKeys({VK_SHIFT});
  // The Shift-click extends from the caret (2, 1) to (1, 2), which selects "e", the line end and
  // "t".
  Mouse(WM_LBUTTONDOWN, ColumnX(1), LineY(2), MK_SHIFT);
  ReleaseKeys();
  Mouse(WM_LBUTTONUP, ColumnX(1), LineY(2));
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "e\r\nt");

  // x = 4 lies to the left of the first text column at x = 15, so the click selects the whole line
  // together with its line end.
  Mouse(WM_LBUTTONDOWN, 4, LineY(3));  // the margin
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "three\r\n");
  Mouse(WM_MOUSEMOVE, 4, LineY(4), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 4, LineY(4));
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "three\r\nfour");  // the last line ends at its end

  // The button holds the mouse until it is released.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ColumnX(0), LineY(0)));
  EXPECT_EQ(GetCapture(), edit_);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(ColumnX(0), LineY(0)));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, DoubleClickSelectsAWord) {
  SetText("say hello there");
  Mouse(WM_LBUTTONDOWN, ColumnX(6), LineY(0));
  Mouse(WM_LBUTTONUP, ColumnX(6), LineY(0));
  Mouse(WM_LBUTTONDBLCLK, ColumnX(6), LineY(0));
  Mouse(WM_LBUTTONUP, ColumnX(6), LineY(0));
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "hello");
  EXPECT_EQ(TakeNotes(), (std::vector<int>{int(NM_CLICK), int(NM_DBLCLK)}));
}

// The text area is 20 × 15 = 300 pixels high, so y = 340 lies 40 pixels below it.
TEST_F(EditTest, DraggingBelowTheWindowScrollsAndExtends) {
  SetText(Lines(100));
  HoldKeys({VK_LBUTTON});
  Mouse(WM_LBUTTONDOWN, ColumnX(0), LineY(0), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, ColumnX(2), 20 * kLineHeight + 40, MK_LBUTTON);
  const DWORD start = GetTickCount();
  // Scrolling goes on by timer while the button is held, so the loop pumps messages until the view
  // has moved 5 lines or 3 seconds have passed.
  while (Get(EDM_GETTOPLINE) < 5 && GetTickCount() - start < 3000) {
    Sleep(10);
    DrainMessages();
  }
  ReleaseKeys();
  Mouse(WM_LBUTTONUP, ColumnX(2), 20 * kLineHeight + 40);
  EXPECT_GE(Get(EDM_GETTOPLINE), 5);
  EXPECT_GT(Get(EDM_GETSELENDLINE), 20);
  EXPECT_EQ(Get(EDM_GETSELSTARTLINE), 0);
  // The selection starts at offset 0, so its length equals its end offset.
  EXPECT_EQ(Get(EDM_GETSELLENGTH), Get(EDM_GETSELEND));
  const int top = Get(EDM_GETTOPLINE);
  Sleep(50);
  DrainMessages();
  // After the button is released, a further 50 ms with messages pumped must not scroll the view.
  EXPECT_EQ(Get(EDM_GETTOPLINE), top);  // the timer stopped with the button
}

TEST_F(EditTest, DragAndDropMovesTextAsOneUndoStep) {
  SetText("move this\nto here\nend");
  Send(EDM_SETDRAGDROP, 1);
  Select(0, 5);  // "move "
  Mouse(WM_MOUSEMOVE, ColumnX(2), LineY(0));
  // Moving over the selection sets overSelection, which makes the next button press start a drag
  // rather than a new selection.
  EXPECT_EQ(State().overSelection, 1);
  Mouse(WM_LBUTTONDOWN, ColumnX(2), LineY(0), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, ColumnX(3), LineY(1), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, ColumnX(3), LineY(1));
  EXPECT_EQ(Text(), "this\r\nto move here\r\nend");
  EXPECT_EQ(Get(EDM_GETUNDOCOUNT), 1);
  Send(EDM_UNDO, 0, 1);
  EXPECT_EQ(Text(), "move this\r\nto here\r\nend");

  // A click on the selection without moving collapses it where it was clicked.
  Select(0, 5);
  Mouse(WM_MOUSEMOVE, ColumnX(1), LineY(0));
  Mouse(WM_LBUTTONDOWN, ColumnX(1), LineY(0), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, ColumnX(1), LineY(0));
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 0);
  EXPECT_EQ(Get(EDM_GETCARETCOL), 1);
  EXPECT_EQ(Text(), "move this\r\nto here\r\nend");

  // Dropped onto itself the selection stays.
  Select(0, 5);
  Mouse(WM_MOUSEMOVE, ColumnX(1), LineY(0));
  Mouse(WM_LBUTTONDOWN, ColumnX(1), LineY(0), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, ColumnX(3), LineY(0), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, ColumnX(3), LineY(0));
  EXPECT_EQ(Text(), "move this\r\nto here\r\nend");
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "move ");
}

TEST_F(EditTest, RightButtonAndContextMenuWhileSelecting) {
  SetText("abc");
  Mouse(WM_RBUTTONDOWN, ColumnX(1), LineY(0));
  Mouse(WM_RBUTTONDBLCLK, ColumnX(1), LineY(0));
  EXPECT_EQ(TakeNotes(), (std::vector<int>{int(NM_RCLICK), int(NM_RDBLCLK)}));
  HoldKeys({VK_LBUTTON});
  // WM_CONTEXTMENU is answered with 0 while the left button is held during a selection.
  EXPECT_EQ(Get(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit_), MAKELPARAM(10, 10)), 0);
  ReleaseKeys();
}

}  // namespace
}  // namespace sorvane::testing

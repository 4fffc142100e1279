// Key logic and the caret and view arithmetic behind it.
#include <gtest/gtest.h>

#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/keyboard.h"
#include "controls/edit/line_store.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

std::string Numbered(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + (i + 1 < lines ? "\n" : "");
  return text;
}

TEST(WordEdge, WordsRunsAndBrackets) {
  struct Case {
    const char* line;
    bool backward;
    int col, expected;
  };
  // Forward, the run is taken from the character left of col: from 1 in "abc def" the 'a' gives
  // the word end 3, while a bracket or '.' there leaves col as it is. Backward, the character at
  // col counts: from 6 'f' gives 4, from 3 the blank gives 3. '$', '%' and bytes above 127 count
  // as word characters.
  const Case cases[] = {
      {"abc def", false, 1, 3},   {"abc   def", false, 4, 6}, {"((x))", false, 1, 1},
      {"((x))", false, 2, 2},     {"a.b", false, 1, 1},       {"abc", false, 3, 3},
      {"abc def", false, 0, 0},   {"abc def", true, 6, 4},    {"abc def", true, 3, 3},
      {"abc   def", true, 5, 3},  {"x))", true, 2, 2},        {"abc", true, 9, 0},
      {"abc", true, 0, 0},        {"a$b%c d", false, 1, 5},   {"\xE9t\xE9 x", false, 1, 3},
  };
  for (const Case& c : cases) {
    Editor e(c.line);
    EXPECT_EQ(edmWordEdge(e.st, c.backward, c.col, 0), c.expected)
        << c.line << (c.backward ? " back " : " fwd ") << c.col;
  }
}

TEST(Keys, CtrlArrowsMoveByWords) {
  Editor e("abc  def(x)");
  e.host.ctrl = true;
  // "abc  def(x)": the word ends at 3, the blanks at 5, "def" at 8, then each of "(", "x" and ")"
  // is one stop.
  const int rightStops[] = {3, 5, 8, 9, 10, 11};
  for (int stop : rightStops) {
    edmKeyDown(e.st, kKeyRight, 0);
    EXPECT_EQ(e.st.caretCol, stop);
  }
  const int leftStops[] = {10, 9, 8, 5, 3, 0};
  for (int stop : leftStops) {
    edmKeyDown(e.st, kKeyLeft, 0);
    EXPECT_EQ(e.st.caretCol, stop);
  }
}

TEST(Keys, ArrowsWrapAtLineEnds) {
  Editor e("ab\ncd");
  e.Caret(2, 0);
  // Right at a line end goes to the start of the next line, Left at a line start to the end of the
  // line before.
  edmKeyDown(e.st, kKeyRight, 0);
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.caretCol, 0);
  edmKeyDown(e.st, kKeyLeft, 0);
  EXPECT_EQ(e.st.caretLine, 0);
  EXPECT_EQ(e.st.caretCol, 2);
  e.host.ctrl = true;
  edmKeyDown(e.st, kKeyEnd, 0);
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.caretCol, 2);
  // Ctrl+End put the caret at the end of the text, so Right has nowhere to go.
  edmKeyDown(e.st, kKeyRight, 0);  // already at the end of the text
  EXPECT_EQ(e.st.caretCol, 2);
  edmKeyDown(e.st, kKeyHome, 0);
  EXPECT_EQ(e.st.caretLine, 0);
  EXPECT_EQ(e.st.caretCol, 0);
  e.host.ctrl = false;
  edmKeyDown(e.st, kKeyEnd, 0);
  EXPECT_EQ(e.st.caretCol, 2);
  edmKeyDown(e.st, kKeyHome, 0);
  EXPECT_EQ(e.st.caretCol, 0);
  EXPECT_EQ(e.st.desiredCol, 0);
}

TEST(Keys, ShiftDownKeepsTheColumnOrStopsAtTheEnd) {
  Editor e("abcdef\nxyzuvw\nab");
  e.Caret(3, 0);
  e.host.shift = true;
  edmKeyDown(e.st, kKeyDown, 0);
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmTxtGet(e.st, true), "def\r\nxyz");
  edmKeyDown(e.st, kKeyDown, 0);
  EXPECT_EQ(e.st.caretLine, 2);
  EXPECT_EQ(e.st.caretCol, 2);
  EXPECT_EQ(e.st.selStartCol, 3);
  EXPECT_EQ(e.st.selStartLine, 0);
  // Back up on a longer line the desired column returns.
  e.host.shift = false;
  edmKeyDown(e.st, kKeyUp, 0);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(e.st.selLength, 0);
}

TEST(Keys, DownOnTheLastVisibleLineScrollsOneRow) {
  Editor e(Numbered(100), 10);
  e.Caret(0, 9);
  e.st.paintedTopLine = 0;
  e.host.paintHintsPainted.clear();
  edmKeyDown(e.st, kKeyDown, 0);
  EXPECT_EQ(e.st.caretLine, 10);
  EXPECT_EQ(e.st.topLine, 1);
  ASSERT_EQ(e.host.paintHintsPainted.size(), 1u);
  EXPECT_EQ(e.host.paintHintsPainted[0], kPaintScrolledDown);
  EXPECT_EQ(e.st.paintHint, kPaintAll);
}

TEST(Keys, PagesKeepTheColumn) {
  Editor e(Numbered(100), 10);
  e.Caret(4, 5);
  // A page with 10 rows moves 9 lines, from 5 to 14, and moves the top by the same 9.
  edmKeyDown(e.st, kKeyNext, 0);
  EXPECT_EQ(e.st.caretLine, 14);
  EXPECT_EQ(e.st.caretCol, 4);
  EXPECT_EQ(e.st.topLine, 9);
  edmKeyDown(e.st, kKeyPrior, 0);
  EXPECT_EQ(e.st.caretLine, 5);
  EXPECT_EQ(e.st.topLine, 0);
  e.host.ctrl = true;
  // Ctrl with Page Down or Page Up goes to the last or first line and keeps column 4; both lines
  // are at least 4 bytes long.
  edmKeyDown(e.st, kKeyNext, 0);
  EXPECT_EQ(e.st.caretLine, 99);
  EXPECT_EQ(e.st.caretCol, 4);
  edmKeyDown(e.st, kKeyPrior, 0);
  EXPECT_EQ(e.st.caretLine, 0);
  EXPECT_EQ(e.st.caretCol, 4);
}

TEST(Keys, BackspaceJoinsAndKeepsTheUpperBookmark) {
  Editor e(Numbered(8));
  edmSetBookmark(e.st, 4, true);
  edmSetBookmark(e.st, 5, true);
  edmSetBookmark(e.st, 7, true);
  e.Caret(0, 5);
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.Line(4), "line 4line 5");
  EXPECT_EQ(e.st.caretCol, 6);
  EXPECT_EQ(e.st.caretLine, 4);
  EXPECT_TRUE(edmIsBookmark(e.st, 4));
  EXPECT_TRUE(edmIsBookmark(e.st, 6));
  EXPECT_EQ(edmBookmarkCount(e.st), 2);

  // Now a plain Backspace removes the '4' left of column 6.
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.Line(4), "line line 5");

  e.Caret(0, 0);
  edmSetBookmark(e.st, 0, true);
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.host.beeps, 1);
  EXPECT_TRUE(edmIsBookmark(e.st, 0));  // the first line is not empty
}

TEST(Keys, CtrlBackspaceDeletesTheWordBefore) {
  Editor e("one two\nthree");
  e.host.ctrl = true;
  e.Caret(7, 0);
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.Line(0), "one ");
  e.Caret(0, 1);
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.Text(), "one three");
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Delete");
}

TEST(Keys, DeleteAtTheEndBeepsAndDropsTheLastBookmark) {
  Editor e("ab\ncd");
  edmSetBookmark(e.st, 1, true);
  e.Caret(2, 1);
  // Delete at the end of the text beeps, leaves the text and drops the bookmark on the last line.
  edmKeyDown(e.st, kKeyDelete, 0);
  EXPECT_EQ(e.host.beeps, 1);
  EXPECT_FALSE(edmIsBookmark(e.st, 1));
  EXPECT_EQ(e.Text(), "ab\r\ncd");

  edmSetBookmark(e.st, 1, true);
  e.Caret(2, 0);
  edmKeyDown(e.st, kKeyDelete, 0);
  EXPECT_EQ(e.Text(), "abcd");
  EXPECT_FALSE(edmIsBookmark(e.st, 0));
  e.Caret(1, 0);
  edmKeyDown(e.st, kKeyDelete, 0);
  EXPECT_EQ(e.Text(), "acd");
}

TEST(Keys, DeleteBeyondTheLineEndPadsAsOneStep) {
  Editor e("ab\ncd");
  e.st.confineCaret = 0;
  // With the caret free past the line end, Delete at column 5 of "ab" first pads three blanks,
  // then joins; both count as one undo step.
  e.Caret(5, 0);
  edmKeyDown(e.st, kKeyDelete, 0);
  EXPECT_EQ(e.Text(), "ab   cd");
  EXPECT_EQ(edmUndoSteps(e.st), 1);
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "ab\r\ncd");
}

TEST(Keys, ReadOnlyDeletesNothing) {
  Editor e("ab\ncd");
  edmSetBookmark(e.st, 1, true);
  e.st.readOnly = 1;
  e.Caret(0, 1);
  edmKeyDown(e.st, kKeyBack, 0);
  e.Caret(1, 0);
  // In read-only mode Backspace still moves the caret left from 1 to 0 but removes nothing, and
  // Insert leaves overwrite off.
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.st.caretCol, 0);
  edmKeyDown(e.st, kKeyDelete, 0);
  e.Caret(2, 0);
  edmKeyDown(e.st, kKeyDelete, 0);
  edmKeyDown(e.st, kKeyInsert, 0);
  EXPECT_EQ(e.Text(), "ab\r\ncd");
  EXPECT_TRUE(edmIsBookmark(e.st, 1));
  EXPECT_EQ(e.st.overwriteMode, 0);
}

TEST(Keys, InsertTogglesOverwrite) {
  Editor e("x");
  edmKeyDown(e.st, kKeyInsert, 0);
  // Insert switches overwriteMode between -1 and 0 and rebuilds the caret each time, so 2
  // rebuilds.
  EXPECT_EQ(e.st.overwriteMode, -1);
  edmKeyDown(e.st, kKeyInsert, 0);
  EXPECT_EQ(e.st.overwriteMode, 0);
  EXPECT_EQ(e.host.caretRebuilds, 2);
  e.host.shift = true;
  e.host.clipboard = "pasted";
  // Shift+Insert pastes the clipboard before the caret at column 0.
  edmKeyDown(e.st, kKeyInsert, 0);
  EXPECT_EQ(e.Text(), "pastedx");
}

TEST(Keys, ScrollLockScrollsTheView) {
  Editor e(Numbered(100), 10);
  e.st.scrollLockMode = 1;
  e.st.hScrollMax = 944;
  e.Caret(3, 2);
  // In scroll-lock mode the keys move the view: two Down give top 2, End 100 - 10 = 90, Page Up
  // 80, Home 0, Right one column; the caret stays at (3, 2).
  edmKeyDown(e.st, kKeyDown, 0);
  edmKeyDown(e.st, kKeyDown, 0);
  EXPECT_EQ(e.st.topLine, 2);
  edmKeyDown(e.st, kKeyEnd, 0);
  EXPECT_EQ(e.st.topLine, 90);
  edmKeyDown(e.st, kKeyPrior, 0);
  EXPECT_EQ(e.st.topLine, 80);
  edmKeyDown(e.st, kKeyHome, 0);
  EXPECT_EQ(e.st.topLine, 0);
  edmKeyDown(e.st, kKeyRight, 0);
  EXPECT_EQ(e.st.hScroll, 1);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(e.st.caretLine, 2);

  e.host.scrollLock = false;
  // The Scroll key takes the mode from the host's lock state, here off.
  edmKeyDown(e.st, kKeyScroll, 0);
  EXPECT_EQ(e.st.scrollLockMode, 0);
}

TEST(Keys, F2BookmarksOnlyWithShortcutKeys) {
  Editor e(Numbered(10), 5);
  // Without shortcutKeys F2 does nothing; with them Ctrl+F2 bookmarks the caret line.
  edmKeyDown(e.st, kKeyF2, 0);
  EXPECT_EQ(e.st.caretLine, 0);
  e.st.shortcutKeys = 1;
  e.Caret(0, 3);
  e.host.ctrl = true;
  edmKeyDown(e.st, kKeyF2, 0);
  EXPECT_TRUE(edmIsBookmark(e.st, 3));
  edmSetBookmark(e.st, 7, true);
  e.host.ctrl = false;
  edmKeyDown(e.st, kKeyF2, 0);
  EXPECT_EQ(e.st.caretLine, 7);
  // Top 5 is also the last top that fills a 5-row view of 10 lines.
  EXPECT_EQ(e.st.topLine, 5);
  // Shift+F2 below goes backward and likewise wraps, from 3 to 7 with a second beep.
  edmKeyDown(e.st, kKeyF2, 0);  // wraps to the first bookmark with a beep
  EXPECT_EQ(e.st.caretLine, 3);
  EXPECT_EQ(e.host.beeps, 1);
  e.host.shift = true;
  edmKeyDown(e.st, kKeyF2, 0);
  EXPECT_EQ(e.st.caretLine, 7);
  EXPECT_EQ(e.host.beeps, 2);
}

TEST(View, FollowingTheCaret) {
  Editor e(Numbered(5), 30);
  e.Caret(0, 4);
  edmEnsureVisible(e.st);
  EXPECT_EQ(e.st.topLine, 0);

  Editor big(Numbered(100), 10);
  big.Caret(0, 50);
  edmEnsureVisible(big.st);
  EXPECT_EQ(big.st.topLine, 41);
  big.Caret(0, 99);
  big.st.topLine = 95;
  edmEnsureVisible(big.st);
  EXPECT_EQ(big.st.topLine, 90);

  // Typing past the right edge leaves the caret ten columns left of it.
  Editor wide(std::string(200, 'x'));
  wide.Caret(81, 0);
  edmRefresh(wide.st, false);
  // Column 81 in 80 visible columns gives 81 - 80 + 10 = 11, so the caret is on view column 70.
  EXPECT_EQ(wide.st.hScroll, 11);
  wide.Caret(5, 0);
  edmRefresh(wide.st, false);
  EXPECT_EQ(wide.st.hScroll, 0);
  wide.st.hScroll = 50;
  edmMoveCaret(wide.st, 40, 0);
  // A caret left of the view scrolls it so the caret is ten columns in: 40 - 10 = 30; the origin
  // moves 30 columns of 8 pixels.
  EXPECT_EQ(wide.st.hScroll, 30);
  EXPECT_EQ(wide.st.textOriginX, 15 - 30 * 8);
}

TEST(View, ScrollRequests) {
  Editor e(Numbered(100), 10);
  edmVScroll(e.st, kScrollBottom, 0);
  EXPECT_EQ(e.st.topLine, 90);
  // At the bottom Line Down keeps 90, Page Up moves 10 rows, and Thumb Track sets the top
  // directly.
  edmVScroll(e.st, kScrollLineDown, 0);
  EXPECT_EQ(e.st.topLine, 90);
  edmVScroll(e.st, kScrollPageUp, 0);
  EXPECT_EQ(e.st.topLine, 80);
  edmVScroll(e.st, kScrollThumbTrack, 40);
  EXPECT_EQ(e.st.topLine, 40);
  EXPECT_FALSE(edmVScroll(e.st, kScrollEnd, 0));
  // A wheel delta of -360 moves the view down one line here.
  edmMouseWheel(e.st, -360, false);
  EXPECT_EQ(e.st.topLine, 41);

  Editor small(Numbered(3), 10);
  // Three lines fit in 10 rows, so no scroll request moves the top.
  edmVScroll(small.st, kScrollBottom, 0);
  EXPECT_EQ(small.st.topLine, 0);
  edmVScroll(small.st, kScrollLineDown, 0);
  EXPECT_EQ(small.st.topLine, 0);

  e.st.hScrollMax = 944;
  // At column 0 Line Up changes nothing and returns false; Thumb Track past the end is held at
  // hScrollMax 944.
  EXPECT_FALSE(edmHScroll(e.st, kScrollLineUp, 0));
  EXPECT_TRUE(edmHScroll(e.st, kScrollPageDown, 0));
  EXPECT_EQ(e.st.hScroll, 27);
  EXPECT_TRUE(edmHScroll(e.st, kScrollThumbTrack, 5000));
  EXPECT_EQ(e.st.hScroll, 944);
}

TEST(View, LayoutAndMetrics) {
  EdmState st;
  // A fresh state lays out nothing; metrics 2 and 4 come back as 3 and 6.
  EXPECT_FALSE(edmLayout(st, 500, 300, 16));
  edmSetMetrics(st, 2, 4);
  EXPECT_EQ(st.charWidth, 3);
  EXPECT_EQ(st.lineHeight, 6);
  edmSetMetrics(st, 8, 15);
  ASSERT_TRUE(edmLayout(st, 500, 316, 16));
  EXPECT_EQ(st.visibleCols, 60);  // (500 - 16) / 8 = 60.5, less one, to the nearest
  EXPECT_EQ(st.visibleLines, 21);
  // The scroll range is 1024 columns less the 60 visible ones.
  EXPECT_EQ(st.hScrollMax, 1024 - 60);
  // A tiny window still gets one column and one row.
  ASSERT_TRUE(edmLayout(st, 20, 10, 16));
  EXPECT_EQ(st.visibleCols, 1);
  EXPECT_EQ(st.visibleLines, 1);
}

TEST(Commands, SelectionMessages) {
  Editor e("ab\ncd");
  e.Caret(1, 0);
  // Selecting 0 to -1 takes all 6 bytes, 2 + CR LF + 2, and leaves the caret where it was.
  edmSetSel(e.st, 0, -1);
  EXPECT_EQ(e.st.selLength, 6);
  EXPECT_EQ(e.st.caretCol, 1);
  EXPECT_EQ(e.st.caretLine, 0);
  // An end of 999 is held at the end of the text (2, 1), where the caret goes; 5 bytes from offset
  // 1.
  edmSetSel(e.st, 1, 999);
  EXPECT_EQ(e.st.selEndCol, 2);
  EXPECT_EQ(e.st.selEndLine, 1);
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.selLength, 5);
  edmSetSel(e.st, -1, 0);
  EXPECT_EQ(e.st.selLength, 0);

  edmSelectLine(e.st, -1, false);
  EXPECT_EQ(edmTxtGet(e.st, true), "cd");
  edmSetCaretPos(e.st, 4);
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.caretCol, 0);
}

TEST(Commands, GotoLine) {
  Editor e(Numbered(50), 10);
  EXPECT_EQ(edmGotoLine(e.st, 1, false), 0);
  EXPECT_EQ(e.st.topLine, 0);
  EXPECT_EQ(edmGotoLine(e.st, 999, false), 49);
  EXPECT_EQ(e.st.topLine, 40);
  EXPECT_EQ(edmGotoLine(e.st, 20, false), 19);
  EXPECT_EQ(e.st.topLine, 16);
  EXPECT_EQ(edmGotoLine(e.st, 0, false), 20);
  EXPECT_EQ(edmGotoLine(e.st, -1, false), 19);
}

TEST(Commands, ToggleBookmarkFollowsTheCaretLine) {
  Editor e(Numbered(10));
  e.Caret(0, 2);
  edmToggleBookmark(e.st, 0);
  EXPECT_TRUE(edmIsBookmark(e.st, 2));
  edmToggleBookmark(e.st, 5);
  EXPECT_FALSE(edmIsBookmark(e.st, 5));  // the caret line is bookmarked
  e.Caret(0, 1);
  edmToggleBookmark(e.st, 5);
  EXPECT_TRUE(edmIsBookmark(e.st, 5));
}

TEST(Commands, CaretFieldsOutsideTheTextAreSurvived) {
  // The host may store caret and selection fields without checks; nothing may break then.
  const int wild[][2] = {{500, 0}, {0, 500}, {-3, 1}, {2, -4}, {INT32_MAX, INT32_MAX}};
  const int keys[] = {kKeyBack, kKeyDelete, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyEnd};
  for (const auto& pos : wild) {
    for (int key : keys) {
      Editor e("ab\ncd");
      e.st.caretCol = e.st.selEndCol = pos[0];
      e.st.caretLine = e.st.selEndLine = pos[1];
      edmUpdateSelLength(e.st);
      edmKeyDown(e.st, key, 0);
      e.Type("x\t\r");
      edmSelectWord(e.st);
      edmTxtGet(e.st, true);
      int sum = 0;
      for (int i = 0; i <= e.st.lastLine; ++i) sum += edmLineLength(e.st, i);
      // Every line break counts two bytes, so the total length is the line lengths plus 2 per
      // break.
      EXPECT_EQ(e.st.textLength, sum + 2 * e.st.lastLine) << key;
      EXPECT_LE(e.st.caretLine, e.st.lastLine);
    }
  }
}

}  // namespace
}  // namespace sorvane

// Mouse selection and drag and drop on the engine: margin lines, drop-point corrections, undo.
#include <gtest/gtest.h>

#include "controls/edit/ansi_text.h"
#include "controls/edit/line_store.h"
#include "controls/edit/mouse_select.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

// Client y of a line with the fixture's 15-pixel rows.
int Y(int line) { return line * 15 + 7; }

TEST(MouseSelectTest, MarginSelectsWholeLinesBothWays) {
  Editor e("zero\none\ntwo\nthree");
  e.st.textOriginX = 15;
  edmMouseDown(e.st, 3, Y(1), false);
  EXPECT_EQ(edmTxtGet(e.st, true), "one\r\n");
  edmMouseDrag(e.st, 3, Y(2), 300, false);
  EXPECT_EQ(edmTxtGet(e.st, true), "one\r\ntwo\r\n");
  edmMouseUp(e.st, false);

  // From the last line upwards the last line stays in the selection.
  edmMouseDown(e.st, 3, Y(3), false);
  EXPECT_EQ(edmTxtGet(e.st, true), "three");
  edmMouseDrag(e.st, 3, Y(2), 300, false);
  EXPECT_EQ(edmTxtGet(e.st, true), "two\r\nthree");
  edmMouseUp(e.st, false);
}

TEST(MouseSelectTest, DropPointsAreCorrectedForTheMovedText) {
  struct Case {
    const char* text;
    int c1, l1, c2, l2;  // selection
    int dropCol, dropLine;
    const char* after;
  };
  const Case cases[] = {
      {"abcdef", 0, 0, 2, 0, 5, 0, "cdeabf"},                         // same line, after
      {"abcdef", 3, 0, 5, 0, 1, 0, "adebcf"},                         // same line, before
      {"ab\ncd\nxyz", 1, 0, 1, 1, 2, 1, "adb\r\nc\r\nxyz"},          // last line, after its end
      {"ab\ncd\nxyz", 1, 0, 1, 1, 1, 2, "ad\r\nxb\r\ncyz"},          // below
      {"ab\ncd\nxyz", 1, 1, 2, 2, 0, 0, "d\r\nxyab\r\ncz"},           // above
  };
  for (const Case& c : cases) {
    Editor e(c.text);
    e.Select(c.c1, c.l1, c.c2, c.l2);
    ASSERT_TRUE(edmDropSelection(e.st, c.dropCol, c.dropLine)) << c.text;
    EXPECT_EQ(e.Text(), c.after) << c.text << " drop " << c.dropCol << "," << c.dropLine;
    EXPECT_EQ(edmUndoSteps(e.st), 1);
    edmUndo(e.st);
    EXPECT_EQ(e.Text(), edmNormalizeLineEnds(c.text));
  }
}

TEST(MouseSelectTest, DropInsideOrReadOnlyChangesNothing) {
  Editor e("ab\ncd\nef");
  e.Select(1, 0, 1, 2);
  for (auto [col, line] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 1}, std::pair{1, 2}})
    EXPECT_FALSE(edmDropSelection(e.st, col, line)) << col << "," << line;
  e.st.readOnly = 1;
  EXPECT_FALSE(edmDropSelection(e.st, 2, 2));
  EXPECT_EQ(e.Text(), "ab\r\ncd\r\nef");
}

TEST(MouseSelectTest, BookmarksFollowMovedLines) {
  Editor e("a\nb\nc\nd");
  edmSetBookmark(e.st, 3, true);
  e.Select(0, 0, 0, 1);  // "a" and its break
  ASSERT_TRUE(edmDropSelection(e.st, 0, 3));
  EXPECT_EQ(e.Text(), "b\r\nc\r\na\r\nd");
  EXPECT_TRUE(edmIsBookmark(e.st, 3));
  EXPECT_EQ(edmBookmarkCount(e.st), 1);
}

}  // namespace
}  // namespace sorvane

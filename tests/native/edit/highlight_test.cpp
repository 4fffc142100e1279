// Highlighted hits in the editor: placed on their lines, limited to a range, and dropped by
// every change of the text while caret, selection and undo log stay as they were.
#include <gtest/gtest.h>

#include "controls/edit/highlight.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

TEST(Highlight, HitsOnTheirLinesWithTheirOffsets) {
  Editor e("The bloat\nno hit here\nBLOAT and cake, bloat");
  EXPECT_EQ(edmHighlightCount(e.st), -1);
  EXPECT_EQ(edmSetHighlight(e.st, {"bloat", "", "cake"}, 0), 4);
  int32_t offset = 0, length = 0;
  ASSERT_TRUE(edmHighlightHit(e.st, 2, offset, length));
  EXPECT_EQ(offset, 34);  // "cake" on line 2: 11 + 13 bytes and 2 breaks before it
  EXPECT_EQ(length, 4);
  EXPECT_FALSE(edmHighlightHit(e.st, 4, offset, length));
  EXPECT_EQ(edmHighlightOnLine(e.st, 0), (Spans{{4, 9}}));
  EXPECT_TRUE(edmHighlightOnLine(e.st, 1).empty());
  EXPECT_EQ(edmHighlightOnLine(e.st, 2), (Spans{{0, 5}, {10, 14}, {16, 21}}));
  // The all-words mode shows nothing when one word stands nowhere; no word clears.
  EXPECT_EQ(edmSetHighlight(e.st, {"bloat", "pie"}, 0), 0);
  EXPECT_EQ(edmHighlightCount(e.st), 0);
  EXPECT_EQ(edmSetHighlight(e.st, {}, 1), 0);
  EXPECT_EQ(edmHighlightCount(e.st), -1);
}

TEST(Highlight, ARangeLimitsTheHits) {
  Editor e("bloat\nbloat bloat\nbloat");
  EXPECT_EQ(edmSetHighlightRange(e.st, 7, 12), -1);  // before the words: kept for them
  EXPECT_EQ(edmSetHighlight(e.st, {"bloat"}, 1), 1);
  EXPECT_EQ(edmHighlightOnLine(e.st, 1), (Spans{{0, 5}}));
  EXPECT_EQ(edmSetHighlightRange(e.st, 7, 18), 2);
  EXPECT_EQ(edmSetHighlightRange(e.st, 0, -1), 4);
  EXPECT_EQ(edmSetHighlightRange(e.st, 100, 200), 0);
}

TEST(Highlight, APhraseAcrossALineBreakCoversBothLines) {
  Editor e("end of\r\nline two");
  EXPECT_EQ(edmSetHighlight(e.st, {"of\r\nline"}, 2), 1);
  EXPECT_EQ(edmHighlightOnLine(e.st, 0), (Spans{{4, 6}}));
  EXPECT_EQ(edmHighlightOnLine(e.st, 1), (Spans{{0, 4}}));
}

TEST(Highlight, LeavesTextSelectionAndUndoAloneAndGoesWithAnEdit) {
  Editor e("one bloat\ntwo");
  e.Type("x");
  e.Select(1, 0, 3, 0);
  const int32_t undoSteps = edmUndoSteps(e.st);
  const std::string text = e.Text();
  EXPECT_EQ(edmSetHighlight(e.st, {"bloat"}, 0), 1);
  EXPECT_EQ(e.Text(), text);
  EXPECT_EQ(e.st.selLength, 2);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmUndoSteps(e.st), undoSteps);
  EXPECT_TRUE(e.st.highlight.paintAll);  // the next paint draws every row

  e.Caret(0, 1);
  e.Type("y");
  EXPECT_EQ(edmHighlightCount(e.st), -1);
  EXPECT_TRUE(edmHighlightOnLine(e.st, 0).empty());
  edmUndo(e.st);  // the text comes back, the highlight does not
  EXPECT_EQ(edmHighlightCount(e.st), -1);

  edmSetHighlight(e.st, {"bloat"}, 0);
  edmTxtSet(e.st, "bloat again");
  EXPECT_EQ(edmHighlightCount(e.st), -1);
}

}  // namespace
}  // namespace sorvane

// The editor's pixels: margin and bookmark marks, selection highlight with its line-break
// cells, grid lines, quoted lines and syntax colours.
#include "edit_fixture.h"

#include "win_test_support.h"

namespace sorvane::testing {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Whether any pixel of the cell (col, row) has the colour.
  bool CellHas(int col, int row, COLORREF colour) const {
    for (int y = row * kLineHeight + 1; y < (row + 1) * kLineHeight - 1; ++y)
      for (int x = 15 + col * kCharWidth; x < 15 + (col + 1) * kCharWidth; ++x)
        if (At(x, y) == colour) return true;
    return false;
  }
};

class EditPaintTest : public EditTest {
 protected:
  Picture Take() {
    Picture p;
    p.pixels = Paint(p.width, p.height);
    return p;
  }
};

TEST_F(EditPaintTest, BookmarkTriangleInTheMargin) {
  SetText("zero\none\ntwo");
  Send(EDM_TOGGLEBOOKMARK, 0, 1);
  Send(EDM_SELECTLINE, 1, 1);  // the mark shows inside a selection too
  const Picture p = Take();
  const COLORREF red = RGB(255, 0, 0);
  EXPECT_EQ(p.At(5, kLineHeight + kLineHeight / 2), red);
  EXPECT_NE(p.At(5, kLineHeight / 2), red);
  EXPECT_NE(p.At(5, 2 * kLineHeight + kLineHeight / 2), red);
  // The margin's edge line.
  EXPECT_EQ(p.At(13, 2 * kLineHeight + 3), GetSysColor(COLOR_SCROLLBAR));
}

TEST_F(EditPaintTest, SelectionHighlightsTextAndOneCellPerLineBreak) {
  SetText("abc\ndefgh\nij\nrest");
  Select(1, 13);  // "bc", break, "defgh", break, "i"
  const Picture p = Take();
  const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_FALSE(p.CellHas(0, 0, hi));
  EXPECT_TRUE(p.CellHas(1, 0, hi));
  EXPECT_TRUE(p.CellHas(3, 0, hi));   // the selected break after "abc"
  EXPECT_FALSE(p.CellHas(4, 0, hi));
  EXPECT_TRUE(p.CellHas(5, 1, hi));   // the break after "defgh"
  EXPECT_FALSE(p.CellHas(6, 1, hi));
  EXPECT_TRUE(p.CellHas(0, 2, hi));
  EXPECT_FALSE(p.CellHas(1, 2, hi));
  EXPECT_FALSE(p.CellHas(0, 3, hi));
}

TEST_F(EditPaintTest, GridLinesUnderEveryRow) {
  SetText("one\ntwo");
  Send(EDM_SETGRIDCOLOR, RGB(0, 200, 0), 0);
  Send(EDM_SETGRIDLINES, 1);
  const Picture p = Take();
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(p.At(200, row * kLineHeight), RGB(0, 200, 0)) << row;
  EXPECT_NE(p.At(200, kLineHeight + 3), RGB(0, 200, 0));
}

TEST_F(EditPaintTest, QuotedLinesAndSyntaxColours) {
  Send(EDM_SETCOMMENTCOLOR, RGB(0, 128, 0), 0);
  Send(EDM_SETQUOTEMODE, 1);
  Send(EDM_SETCOLORING, 0);
  SetText("plain\n  'quoted");
  Picture p = Take();
  EXPECT_TRUE(p.CellHas(3, 1, RGB(0, 128, 0)));
  EXPECT_FALSE(p.CellHas(1, 0, RGB(0, 128, 0)));

  Send(EDM_SETQUOTEMODE, 0);
  Send(EDM_SETCOLORING, 1);
  Send(EDM_SETSYNTAX, 2, 1);
  SetText("print x 'note");
  p = Take();
  EXPECT_TRUE(p.CellHas(0, 0, RGB(0, 0, 255)));    // keyword
  EXPECT_TRUE(p.CellHas(9, 0, RGB(0, 128, 0)));    // remark
  EXPECT_FALSE(p.CellHas(6, 0, RGB(0, 0, 255)));
  EXPECT_EQ(Line(0), "print x 'note");  // painting alone never rewrites the text
}

TEST_F(EditPaintTest, HitsInTheHighlightColourAndABarInsideTheSelection) {
  SetText("a bloat b\nno\nBLOAT");
  static const char kWords[] = "bloat\0";  // and the array's own NUL ends the list
  EXPECT_EQ(Get(EDM_SETHIGHLIGHT, EDMHL_ANYWORD, reinterpret_cast<LPARAM>(kWords)), 2);
  const COLORREF hit = RGB(255, 210, 0);
  EXPECT_EQ(static_cast<COLORREF>(Send(EDM_GETHIGHLIGHTCOLOR)), hit);
  Picture p = Take();
  for (int col = 2; col <= 6; ++col) {
    EXPECT_TRUE(p.CellHas(col, 0, hit)) << col;
    EXPECT_TRUE(p.CellHas(col, 0, RGB(0, 0, 0))) << col;  // black letters on it
  }
  EXPECT_FALSE(p.CellHas(1, 0, hit));
  EXPECT_FALSE(p.CellHas(7, 0, hit));
  EXPECT_FALSE(p.CellHas(0, 1, hit));
  EXPECT_TRUE(p.CellHas(0, 2, hit));

  // Selected, a hit takes the selection's colours over a bar of its own colour.
  Select(2, 7);
  p = Take();
  const int x = 15 + 4 * kCharWidth + kCharWidth / 2;  // the "o", clear at its top
  EXPECT_EQ(p.At(x, 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(p.At(x, kLineHeight - 1), hit);
  EXPECT_EQ(p.At(15 + 8 * kCharWidth + 2, kLineHeight - 1), GetSysColor(COLOR_WINDOW));

  Send(EDM_SETHIGHLIGHTCOLOR, RGB(0, 200, 200), 1);
  Select(-1, 0);
  p = Take();
  EXPECT_TRUE(p.CellHas(3, 0, RGB(0, 200, 200)));
  EXPECT_FALSE(p.CellHas(3, 0, hit));

  // An edit takes the highlight away, from every row.
  Caret(0, 1);
  Send(WM_CHAR, 'x', 0);
  p = Take();
  EXPECT_FALSE(p.CellHas(3, 0, RGB(0, 200, 200)));
  EXPECT_FALSE(p.CellHas(0, 2, RGB(0, 200, 200)));
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTCOUNT), -1);
}

TEST_F(EditPaintTest, LineTipWhileTheThumbIsDragged) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "row\n";
  SetText(text);
  Send(EDM_SETTOPLINE, 10, 1);
  // Outside a real drag the track position is whatever the system reports.
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
  HWND tip = FindWindowExA(edit_, nullptr, "STATIC", nullptr);
  ASSERT_NE(tip, nullptr);
  const int top = Get(EDM_GETTOPLINE);
  EXPECT_EQ(WindowText(tip), "Line " + std::to_string(top + 1) + " - " +
                                 std::to_string(top + Get(EDM_GETVISIBLELINES)));
  EXPECT_TRUE(IsWindowVisible(tip));
  Send(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(FindWindowExA(edit_, nullptr, "STATIC", nullptr), nullptr);
}

}  // namespace
}  // namespace sorvane::testing

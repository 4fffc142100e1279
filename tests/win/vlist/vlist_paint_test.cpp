// The topic list's pixels: cells, colours, grid lines, selection, background brush and fonts.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "vlist_fixture.h"

#include "controls/vlist/vlist_cells.h"

#include "win_test_support.h"

namespace sorvane::testing {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrid = RGB(223, 223, 223);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

RECT Cell(int left, int right, int visibleRow) {
  return {left, visibleRow * kRowHeight + 1, right, (visibleRow + 1) * kRowHeight};
}

// The text as a cell would show it on white with the list's default font.
PixelCapture Reference(const std::string& text, int width, int height, COLORREF colour) {
  return DrawPixels(width, height, [&](HDC dc) {
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT r = {0, 0, width, height};
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  });
}

// Whether a cell of a painted list shows exactly `text` (rows 1 .. rowHeight-1 of the cell).
::testing::AssertionResult CellShows(const PixelCapture& list, int left, int right,
                                     int visibleRow, const std::string& text,
                                     COLORREF colour = kBlack) {
  int top = visibleRow * kRowHeight;
  PixelCapture expected = Reference(text, right - left, kRowHeight, colour);
  for (int y = 1; y < kRowHeight; ++y)
    for (int x = 0; x < right - left; ++x)
      if (list.At(left + x, top + y) != expected.At(x, y))
        return ::testing::AssertionFailure()
               << "cell differs from \"" << text << "\" at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

// Fonts of the test's own making, so that the row height can be chosen.
HFONT FontWithRowHeight(int rowHeight) {
  for (int height = 6; height < 40; ++height) {
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                             "Courier New");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (tm.tmHeight + tm.tmExternalLeading == rowHeight) return font;
    DeleteObject(font);
  }
  return nullptr;
}

TEST_F(VListTest, EmptyListPaintsOnlyTheBackground) {
  Send(VLM_SETDATA, 0, -1);
  Send(VLM_REFRESH);
  PixelCapture pixels = Render();
  ASSERT_GT(pixels.Width(), 0);
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) ASSERT_EQ(pixels.At(x, y), kWhite) << x << "," << y;
}

TEST_F(VListTest, ColumnsColoursAndGridLines) {
  ShowRows(20);
  PixelCapture pixels = Render();
  ASSERT_EQ(pixels.Width(), 400);
  const VListColumns c = Columns();
  EXPECT_EQ(c.topicLeft, 2);
  EXPECT_EQ(c.forumRight, 400);
  EXPECT_TRUE(pixels.Has(Cell(2, c.topicRight, 0), kBlue));
  EXPECT_FALSE(pixels.Has(Cell(2, c.topicRight, 0), kRed));
  EXPECT_TRUE(pixels.Has(Cell(c.nameLeft, c.nameRight, 0), kRed));
  EXPECT_FALSE(pixels.Has(Cell(c.nameLeft, c.nameRight, 0), kBlue));
  EXPECT_TRUE(pixels.Has(Cell(c.dateLeft, c.dateRight, 0), kBlack));
  EXPECT_TRUE(pixels.Has(Cell(c.forumLeft, 400, 0), kBlack));
  EXPECT_TRUE(CellShows(pixels, 2, c.topicRight, 4, "Topic 4", kBlue));
  EXPECT_TRUE(CellShows(pixels, c.nameLeft, c.nameRight, 4, "Name 4", kRed));
  EXPECT_TRUE(CellShows(pixels, c.forumLeft, 400, 0, kForumFifteen));

  // Horizontal lines at every row top of the page, vertical ones between the columns.
  for (int k = 0; k < kVisibleRows; ++k) EXPECT_EQ(pixels.At(150, k * kRowHeight), kGrid) << k;
  for (int x : {c.topicRight + 2, c.nameRight + 2, c.dateRight + 2}) {
    EXPECT_EQ(pixels.At(x, 5), kGrid) << x;
    EXPECT_EQ(pixels.At(x, 8 * kRowHeight + 5), kGrid) << x;
  }
  EXPECT_EQ(pixels.At(150, 5), kWhite);
}

TEST_F(VListTest, TheDateColumnShowsItsWidestTextWholeInAnyFont) {
  // The widest date of the archive's format, in the list's font and in a larger one.
  auto widest = [](HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    int most = 0;
    for (const char* text : {"May 28, -88 08:48", "Dec 00, -00 00:00", "Apr 29, -19 02:38"}) {
      SIZE size = {};
      GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
      most = std::max<int>(most, size.cx);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return most;
  };
  const HFONT stock = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  VListColumns c = Columns();
  EXPECT_GE(c.dateRight - c.dateLeft, widest(stock));
  // The Topic column keeps three times the Name column, the Forum column as much as the Name.
  EXPECT_NEAR(c.topicRight - c.topicLeft, 3 * (c.nameRight - c.nameLeft), 16);
  EXPECT_NEAR(c.forumRight - c.forumLeft, c.nameRight - c.nameLeft, 2);

  HFONT large = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  ASSERT_NE(large, nullptr);
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(large), 0);
  const VListColumns wider = Columns();
  EXPECT_GE(wider.dateRight - wider.dateLeft, widest(large));
  EXPECT_GT(wider.dateRight - wider.dateLeft, c.dateRight - c.dateLeft);
  EXPECT_LT(wider.topicRight, c.topicRight);  // the other columns gave up the width
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(stock), 0);
  DeleteObject(large);
}

TEST_F(VListTest, GridOfAShortListEndsBelowItsLastRow) {
  ShowRows(3);
  PixelCapture pixels = Render();
  EXPECT_EQ(pixels.At(150, 3 * kRowHeight), kGrid);
  EXPECT_EQ(pixels.At(150, 4 * kRowHeight), kWhite);
  int x = Columns().topicRight + 2;  // after the Topic column
  EXPECT_EQ(pixels.At(x, 3 * kRowHeight - 1), kGrid);
  EXPECT_EQ(pixels.At(x, 3 * kRowHeight + 5), kWhite);
}

TEST_F(VListTest, CellTexts) {
  struct Case {
    const char* row;
    const char* topic;
    const char* date;
    const char* forum;
  };
  const Case cases[] = {
      {"Hello\tAl\tJanuary 05, 2003 09:15 PM\t1\t1\t9\t15", "Hello", "Jan 05, -03 21:15",
       kForumFifteen},
      {"Q&A\tBo\tDecember 24, 2004 12:05 AM\t1\t1\t9\t0", "Q&A", "Dec 24, -04 00:05", ""},
      {"Noon\tCy\tMarch 01, 2001 12:30 PM\t1\t1\t9\t16", "Noon", "Mar 01, -01 12:30", ""},
      {"Day\tDi\tJanuary 5, 2003 09:15 PM\t1\t1\t9\tabc", "Day", "Jan 5, 2-3 02115 ", ""},
      {"Blank\tEd\tABCDEFGHIJKLMNOP\t1\t1\t9\t3", "Blank", "ABC-GHIJKLMN", kForumThree},
      {"Short", "Short", "-", ""},
  };
  rows_.clear();
  for (const Case& c : cases) rows_.push_back(c.row);
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), static_cast<LPARAM>(rows_.size()) - 1);
  Send(VLM_REFRESH);
  PixelCapture pixels = Render();
  VListColumns col = Columns();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    int row = static_cast<int>(i);
    EXPECT_TRUE(CellShows(pixels, col.topicLeft, col.topicRight, row, c.topic, kBlue)) << c.row;
    EXPECT_TRUE(CellShows(pixels, col.dateLeft, col.dateRight, row, c.date)) << c.row;
    EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, row, c.forum)) << c.row;
  }
}

TEST_F(VListTest, ForumCellsShowTheHostsNamesByNumber) {
  {
    // The host's buffers change right after the message: the list keeps copies.
    std::string first = "First forum", third = "Third forum";
    const char* names[] = {"", first.c_str(), nullptr, third.c_str()};
    Send(VLM_SETFORUMNAMES, reinterpret_cast<WPARAM>(names), 4);
    first.assign(first.size(), 'x');
    third.assign(third.size(), 'x');
  }
  const struct {
    const char* forum;  // field 7
    const char* cell;
  } cases[] = {
      {"1", "First forum"}, {"3", "Third forum"}, {" 3.2", "Third forum"},
      {"2", ""},  // a null name
      {"4", ""},  // past the names given
      {"0", ""},            {"-1", ""},           {"Forum", ""},
  };
  rows_.clear();
  for (const auto& c : cases) rows_.push_back(std::string("T\tN\tD\t1\t1\t1\t") + c.forum);
  rows_.push_back("Too few fields");
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), static_cast<LPARAM>(rows_.size()) - 1);
  Send(VLM_REFRESH);
  PixelCapture pixels = Render();
  VListColumns col = Columns();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, static_cast<int>(i),
                          cases[i].cell))
        << cases[i].forum;
  EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, 8, ""));

  // No names at all: every forum cell stays empty.
  for (LPARAM count : {LPARAM(0), LPARAM(-1)}) {
    const char* names[] = {"", "First forum"};
    Send(VLM_SETFORUMNAMES, reinterpret_cast<WPARAM>(names), count);
    Send(VLM_REFRESH);
    EXPECT_TRUE(CellShows(Render(), col.forumLeft, col.forumRight, 0, "")) << count;
  }
}

// A host that keeps its rows split into cells hands the list a row source: the list paints
// what it gives, asks only for the rows it shows, and no longer reads what VLM_SETDATA gave.
class CellRows : public VListRowSource {
 public:
  VListRow RowAt(int index) const override {
    asked.push_back(index);
    const int i = index % 3;
    const char* const topics[] = {"Split\tnothing", "", "Third"};
    const char* const dates[] = {"January 05, 2003 09:15 PM", "", "7"};
    return VListRow{topics[i], "Name", dates[i], i == 0 ? 3 : (i == 1 ? -1 : 15)};
  }
  mutable std::vector<int> asked;
};

TEST_F(VListTest, ARowSourcesCellsArePaintedAsTheyAre) {
  ShowRows(3);
  CellRows source;
  Send(VLM_SETROWSOURCE, reinterpret_cast<WPARAM>(static_cast<const VListRowSource*>(&source)),
       999);
  rows_.clear();  // what VLM_SETDATA gave goes: the list must not read it
  Send(VLM_REFRESH);
  PixelCapture pixels = Render();
  VListColumns col = Columns();
  // A TAB in a cell is the host's text, not a field separator; an empty date shows as "-".
  EXPECT_TRUE(CellShows(pixels, col.topicLeft, col.topicRight, 0, "Split\tnothing", kBlue));
  EXPECT_TRUE(CellShows(pixels, col.dateLeft, col.dateRight, 0, "Jan 05, -03 21:15"));
  EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, 0, kForumThree));
  EXPECT_TRUE(CellShows(pixels, col.topicLeft, col.topicRight, 1, "", kBlue));
  EXPECT_TRUE(CellShows(pixels, col.dateLeft, col.dateRight, 1, "-"));
  EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, 1, ""));
  EXPECT_TRUE(CellShows(pixels, col.dateLeft, col.dateRight, 2, "7-"));
  EXPECT_TRUE(CellShows(pixels, col.forumLeft, col.forumRight, 2, kForumFifteen));
  ASSERT_FALSE(source.asked.empty());
  for (int row : source.asked) EXPECT_LT(row, kVisibleRows) << "only the rows it shows";

  // Scrolled far down, it asks for the rows then in view.
  source.asked.clear();
  Send(VLM_SETTOPINDEX, 900, 1);
  Settle();
  ASSERT_FALSE(source.asked.empty());
  EXPECT_GE(*std::min_element(source.asked.begin(), source.asked.end()), 900);
  EXPECT_LE(*std::max_element(source.asked.begin(), source.asked.end()), 999);
  Send(VLM_SETROWSOURCE, 0, 5);  // no source: an empty list, whatever the count
  EXPECT_EQ(Render().At(col.topicLeft + 2, 5), kWhite);
}

TEST_F(VListTest, SelectionHighlightFollowsTheFocus) {
  ShowRows(20);
  Send(VLM_SETCURSEL, 1, 1);
  SetFocus(list_);
  DrainMessages();
  PixelCapture focused = Render();
  EXPECT_EQ(focused.At(150, kRowHeight + 6), GetSysColor(COLOR_HIGHLIGHT));
  // The selected row's black text turns white; nothing of it stays blue.
  const VListColumns c = Columns();
  EXPECT_TRUE(focused.Has(Cell(2, c.topicRight, 1), kWhite));
  EXPECT_FALSE(focused.Has(Cell(2, c.topicRight, 1), kBlue));
  EXPECT_TRUE(focused.Has(Cell(c.nameLeft, c.nameRight, 1), kWhite));
  // The mix mode does not leak into the next paint's grid lines.
  EXPECT_EQ(focused.At(150, 5 * kRowHeight), kGrid);
  EXPECT_EQ(Render().At(150, 5 * kRowHeight), kGrid);

  SetFocus(button_);
  DrainMessages();
  PixelCapture unfocused = Render();
  EXPECT_EQ(unfocused.At(150, kRowHeight + 6), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(unfocused.At(150, 3 * kRowHeight + 6), kWhite);
}

TEST_F(VListTest, ParentBrushPaintsTheBackground) {
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 192));
  SetHostListBrush(brush);
  ShowRows(3);
  PixelCapture pixels = Render();
  EXPECT_EQ(pixels.At(150, 5), RGB(255, 255, 192));
  EXPECT_EQ(pixels.At(150, 8 * kRowHeight), RGB(255, 255, 192));
  // The selection's mix mode must not reach the next paint's grid lines.
  Send(VLM_SETCURSEL, 0, 1);
  Render();
  EXPECT_EQ(Render().At(150, 2 * kRowHeight), kGrid);
  SetHostListBrush(nullptr);
  DestroyWindow(list_);
  list_ = nullptr;
  DeleteObject(brush);
}

TEST_F(VListTest, SmallFontKeepsThirteenPixelRows) {
  HFONT font = FontWithRowHeight(11);
  ASSERT_NE(font, nullptr) << "no font with an 11-pixel line";
  ShowRows(100);
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  Settle();
  RECT window;
  GetWindowRect(list_, &window);
  EXPECT_EQ(window.bottom - window.top, 11 * (130 / 11) + 4);  // whole 11-pixel lines
  EXPECT_EQ(VListScrollInfo(list_).nPage, 10u);  // 125 / 13 rounded
  PixelCapture pixels = Render();
  EXPECT_EQ(pixels.At(150, 13), kGrid);
  EXPECT_EQ(pixels.At(150, 26), kGrid);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 12));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(30, 12));
  EXPECT_EQ(Selected(), 0);
  DestroyWindow(list_);
  list_ = nullptr;
  LOGFONTA still = {};
  EXPECT_NE(GetObjectA(font, sizeof still, &still), 0) << "the list must not delete the font";
  DeleteObject(font);
}

TEST_F(VListTest, LargeFontResizesToWholeRows) {
  HFONT font = FontWithRowHeight(20);
  ASSERT_NE(font, nullptr);
  ShowRows(100);
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  Settle();
  RECT window;
  GetWindowRect(list_, &window);
  EXPECT_EQ(window.bottom - window.top, 20 * 6 + 4);
  EXPECT_EQ(VListScrollInfo(list_).nPage, 6u);
  Key(VK_NEXT);
  EXPECT_EQ(Selected(), 5);
  DestroyWindow(list_);
  list_ = nullptr;
  DeleteObject(font);
}

TEST_F(VListTest, ResizeRebuildsTheBuffer) {
  ShowRows(100);
  SetWindowPos(list_, nullptr, 0, 0, 300 + GetSystemMetrics(SM_CXVSCROLL), 20 * kRowHeight,
               SWP_NOMOVE | SWP_NOZORDER);
  Settle();
  PixelCapture pixels = Render();
  EXPECT_EQ(pixels.Width(), 300);
  EXPECT_EQ(pixels.Height(), 20 * kRowHeight);
  EXPECT_EQ(Columns().forumRight, 300);
  EXPECT_EQ(pixels.At(Columns().topicRight + 2, 5), kGrid);  // the columns follow the width
  EXPECT_EQ(pixels.At(100, 19 * kRowHeight), kGrid);
  Key(VK_NEXT);
  EXPECT_EQ(Selected(), 19);
}

}  // namespace
}  // namespace sorvane::testing

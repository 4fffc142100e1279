// Rows of UTF-8 forums: their cells are drawn from the wide form of their text, in a font that
// has the glyphs, beside ANSI rows drawn as they always were.
#include <string>

#include "vlist_fixture.h"

#include "ui/gdi.h"
#include "ui/supplementary_text.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Wide text as DrawTextW shows it on white in FONT, without any ellipsis of its own; with
// BYGDI false, characters beyond the BMP as the program draws them (through Uniscribe).
PixelCapture WideReference(const std::wstring& text, HFONT font, int width, COLORREF colour,
                           bool byGdi = false) {
  return DrawPixels(width, kRowHeight, [&](HDC dc) {
    PatBlt(dc, 0, 0, width, kRowHeight, WHITENESS);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT r = {0, 0, width, kRowHeight};
    if (!byGdi && HasSurrogatePair(text))
      DrawWideText(dc, 0, 0, r, text);
    else
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  });
}

bool SameCell(const PixelCapture& list, int left, int right, int visibleRow,
              const PixelCapture& expected) {
  const int top = visibleRow * kRowHeight;
  for (int y = 1; y < kRowHeight; ++y)
    for (int x = 0; x < right - left; ++x)
      if (list.At(left + x, top + y) != expected.At(x, y)) return false;
  return true;
}

bool HasInk(const PixelCapture& list, int left, int right, int visibleRow) {
  for (int y = 1; y < kRowHeight; ++y)
    for (int x = left; x < right; ++x)
      if (list.At(x, visibleRow * kRowHeight + y) != RGB(255, 255, 255)) return true;
  return false;
}

// Rows given as cells, each flagged as its host says.
class MixedRows : public VListRowSource {
 public:
  struct Row {
    std::string topic, name;
    int forum;
    bool utf8;
  };
  std::vector<Row> rows;
  VListRow RowAt(int index) const override {
    const Row& r = rows[static_cast<size_t>(index)];
    VListRow row{r.topic, r.name, "January 05, 2003 09:15 PM", r.forum};
    row.utf8 = r.utf8;
    return row;
  }
};

class VListUtf8Test : public VListTest {
 protected:
  void SetUp() override {
    VListTest::SetUp();
    // The list's stock font is a raster font of one code page: UTF-8 rows take its twin.
    twin_.Reset(CreateUnicodeTwinFont(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT))));
    ASSERT_TRUE(twin_);
    const char* names[16] = {};
    names[3] = kForumThree;
    names[7] = "Форум Ω";
    Send(VLM_SETFORUMNAMES, reinterpret_cast<WPARAM>(names), 16);
  }
  void Show() {
    Send(VLM_SETROWSOURCE, reinterpret_cast<WPARAM>(static_cast<const VListRowSource*>(&source_)),
         static_cast<LPARAM>(source_.rows.size()) - 1);
    Send(VLM_REFRESH);
  }
  MixedRows source_;
  Font twin_;
};

TEST_F(VListUtf8Test, AUtf8RowsCellsAreItsWideTextInAFontWithTheGlyphs) {
  source_.rows = {
      {"Привет, мир", "Иван", 7, true},
      {"中文的主题", "王小明", 7, true},
      {"Caf\xE9", "Ren\xE9", 3, false},  // Windows-1252, as ever
  };
  Show();
  const PixelCapture pixels = Render();
  const VListColumns col = Columns();
  const int topicWidth = col.topicRight - col.topicLeft;
  const int nameWidth = col.nameRight - col.nameLeft;
  const int forumWidth = col.forumRight - col.forumLeft;
  for (int row : {0, 1}) {
    const MixedRows::Row& r = source_.rows[static_cast<size_t>(row)];
    EXPECT_TRUE(SameCell(pixels, col.topicLeft, col.topicRight, row,
                         WideReference(WideFromUtf8(r.topic), twin_.Get(), topicWidth, kBlue)))
        << r.topic;
    EXPECT_TRUE(SameCell(pixels, col.nameLeft, col.nameRight, row,
                         WideReference(WideFromUtf8(r.name), twin_.Get(), nameWidth, kRed)))
        << r.name;
    EXPECT_TRUE(SameCell(pixels, col.forumLeft, col.forumRight, row,
                         WideReference(L"Форум Ω", twin_.Get(), forumWidth, kBlack)));
    EXPECT_TRUE(HasInk(pixels, col.topicLeft, col.topicRight, row));
  }
  // The ANSI row is drawn from its Windows-1252 bytes in the list's own font.
  const HFONT own = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  EXPECT_TRUE(SameCell(pixels, col.topicLeft, col.topicRight, 2,
                       WideReference(L"Caf\u00E9", own, topicWidth, kBlue)));
  EXPECT_TRUE(SameCell(pixels, col.forumLeft, col.forumRight, 2,
                       WideReference(WideFromAnsi1252(kForumThree), own, forumWidth, kBlack)));
}

// An emoji is drawn whole from a font that has it, not as the two halves of its surrogate
// pair that DrawTextW draws under Wine.
TEST_F(VListUtf8Test, ACharacterBeyondTheBmpIsDrawnWhole) {
  source_.rows = {{"A\xF0\x9F\x98\x80 ok", "B", 7, true}};
  Show();
  const PixelCapture pixels = Render();
  const VListColumns col = Columns();
  const int width = col.topicRight - col.topicLeft;
  const std::wstring text = L"A\xD83D\xDE00 ok";
  EXPECT_TRUE(SameCell(pixels, col.topicLeft, col.topicRight, 0,
                       WideReference(text, twin_.Get(), width, kBlue)));
  EXPECT_FALSE(SameCell(pixels, col.topicLeft, col.topicRight, 0,
                        WideReference(text, twin_.Get(), width, kBlue, true)));
}

// A cell too narrow for its text ends in "..." after a whole character: never after half of a
// character beyond the BMP (two UTF-16 units).
TEST_F(VListUtf8Test, ATooLongCellIsCutAfterAWholeCharacter) {
  std::string emoji, cyrillic;
  for (int i = 0; i < 60; ++i) emoji += "\xF0\x9F\x98\x80";  // U+1F600
  for (int i = 0; i < 40; ++i) cyrillic += "Жж";
  source_.rows = {{emoji, cyrillic, 7, true}};
  Show();
  const PixelCapture pixels = Render();
  const VListColumns col = Columns();
  struct Cell {
    std::wstring text;
    int left, right;
    COLORREF colour;
    size_t step;  // UTF-16 units of one character
  } cells[] = {{WideFromUtf8(emoji), col.topicLeft, col.topicRight, kBlue, 2},
               {WideFromUtf8(cyrillic), col.nameLeft, col.nameRight, kRed, 1}};
  for (const Cell& c : cells) {
    bool found = false;
    for (size_t cut = 0; cut < c.text.size() && !found; cut += c.step) {
      const PixelCapture expected = WideReference(c.text.substr(0, cut) + L"...", twin_.Get(),
                                                  c.right - c.left, c.colour);
      found = SameCell(pixels, c.left, c.right, 0, expected);
    }
    EXPECT_TRUE(found) << "no whole-character cut shows as painted, step " << c.step;
  }
}

}  // namespace
}  // namespace sorvane::testing

// The editor's UTF-8 mode in a real window: the caret and the selection over characters of
// one and two cells, painting in cells, typing through the Unicode window procedure, and the
// clipboard's Unicode text in both modes.
#include "edit_fixture.h"

#include <cstring>
#include <string>

#include "base/utf8.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// "aж中😀b": cells a 0, ж 1, 中 2-3, 😀 4-5, b 6.
const char kMixed[] = "a\xD0\xB6\xE4\xB8\xAD\xF0\x9F\x98\x80" "b";

std::wstring ClipboardWide() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutWideOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

class EditUtf8Test : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    Send(EDM_SETUTF8MODE, TRUE);
  }
  int CaretCell() {
    POINT p = {};
    GetCaretPos(&p);
    return (p.x - 15) / kCharWidth;
  }
};

TEST_F(EditUtf8Test, ModeMessagesAndTheUnicodeWindow) {
  EXPECT_EQ(Get(EDM_GETUTF8MODE), 1);
  EXPECT_TRUE(IsWindowUnicode(edit_));
  Send(EDM_SETUTF8MODE, FALSE);
  EXPECT_EQ(Get(EDM_GETUTF8MODE), 0);
  EXPECT_FALSE(IsWindowUnicode(edit_));
  Send(EDM_SETUTF8MODE, TRUE);
  EXPECT_TRUE(IsWindowUnicode(edit_));
}

TEST_F(EditUtf8Test, CaretStepsByCharactersAndCells) {
  SetText(kMixed);
  const int bytes[] = {1, 3, 6, 10, 11};
  const int cells[] = {1, 2, 4, 6, 7};
  for (int i = 0; i < 5; ++i) {
    Key(VK_RIGHT);
    EXPECT_EQ(Get(EDM_GETCARETCOL), bytes[i]) << i;
    EXPECT_EQ(CaretCell(), cells[i]) << i;
  }
  Key(VK_HOME);
  Key(VK_RIGHT, {VK_SHIFT});
  Key(VK_RIGHT, {VK_SHIFT});
  Key(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 6);
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "a\xD0\xB6\xE4\xB8\xAD");
}

// The overwrite caret covers the character it stands on: two cells over a wide one.
TEST_F(EditUtf8Test, TheOverwriteCaretCoversTheCharactersCells) {
  SetText(kMixed);
  Key(VK_INSERT);
  ASSERT_NE(Get(EDM_GETOVERWRITE), 0);
  auto caretWidth = [] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.rcCaret.right - info.rcCaret.left;
  };
  const int widths[] = {1, 1, 2, 2, 1, 1};  // a ж 中 😀 b, then the line's end
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(caretWidth(), widths[i] * kCharWidth) << i;
    Key(VK_RIGHT);
  }
  Key(VK_INSERT);
  EXPECT_EQ(caretWidth(), 2);
}

TEST_F(EditUtf8Test, ClickInTheRightHalfOfAWideCharacterStandsAfterIt) {
  SetText(kMixed);
  Mouse(WM_LBUTTONDOWN, ColumnX(3) + 2, LineY(0), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, ColumnX(3) + 2, LineY(0));
  EXPECT_EQ(Get(EDM_GETCARETCOL), 6);
  EXPECT_EQ(CaretCell(), 4);
  Mouse(WM_LBUTTONDOWN, ColumnX(2) + 6, LineY(0), MK_LBUTTON);  // left half of 中
  Mouse(WM_LBUTTONUP, ColumnX(2) + 6, LineY(0));
  EXPECT_EQ(Get(EDM_GETCARETCOL), 3);
  EXPECT_EQ(CaretCell(), 2);
}

TEST_F(EditUtf8Test, SelectionPaintsTheCellsOfItsCharacters) {
  SetText(kMixed);
  Select(3, 10);  // 中😀: cells 2 to 5
  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = Paint(width, height);
  const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
  auto cellHas = [&](int col) {
    for (int y = 1; y < kLineHeight - 1; ++y)
      for (int x = 15 + col * kCharWidth; x < 15 + (col + 1) * kCharWidth; ++x)
        if (pixels[static_cast<size_t>(y) * width + x] == hi) return true;
    return false;
  };
  EXPECT_FALSE(cellHas(1));
  for (int col = 2; col <= 5; ++col) EXPECT_TRUE(cellHas(col)) << col;
  EXPECT_FALSE(cellHas(6));
}

TEST_F(EditUtf8Test, GlyphsStayInTheirCells) {
  // A proportional face: its Ж and 中 are wider than the average width the cells are made of.
  ASSERT_TRUE(edmSetFont(edit_, "Tahoma", 24, 0, FALSE, FALSE));
  const int cw = Get(EDM_GETCHARWIDTH), lh = Get(EDM_GETLINEHEIGHT);
  Send(EDM_SETTEXTCOLOR, RGB(0, 0, 255));
  SetText("\xD0\x96\n\xE4\xB8\xAD");
  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = Paint(width, height);
  auto inked = [&](int row, int fromX, int toX) {
    int n = 0;
    for (int y = row * lh; y < (row + 1) * lh; ++y)
      for (int x = fromX; x < toX && x < width; ++x)
        if (pixels[static_cast<size_t>(y) * width + x] == RGB(0, 0, 255)) ++n;
    return n;
  };
  EXPECT_GT(inked(0, 15, 15 + cw), 0);  // Ж is drawn
  EXPECT_EQ(inked(0, 15 + cw, width), 0);  // and nothing of it right of its one cell
  EXPECT_EQ(inked(1, 15 + 2 * cw, width), 0);  // 中, whatever the font makes of it, in two
}

// A character beyond the BMP (an emoji) is drawn from a font that has it, not as the two
// halves of its surrogate pair that GDI's own text functions draw under Wine.
TEST_F(EditUtf8Test, ACharacterBeyondTheBmpIsDrawnWhole) {
  ASSERT_TRUE(edmSetFont(edit_, "Courier New", 24, 0, FALSE, FALSE));
  const int cw = Get(EDM_GETCHARWIDTH), lh = Get(EDM_GETLINEHEIGHT);
  Send(EDM_SETTEXTCOLOR, RGB(0, 0, 255));
  SetText("\xF0\x9F\x98\x80");
  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = Paint(width, height);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(edit_, WM_GETFONT, 0, 0));
  const PixelCapture halves = DrawPixels(2 * cw, lh, [&](HDC dc) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 255));
    ExtTextOutW(dc, 0, 0, 0, nullptr, L"\xD83D\xDE00", 2, nullptr);
  });
  int ink = 0, differing = 0;
  for (int y = 0; y < lh && y < height; ++y)
    for (int x = 0; x < 2 * cw && 15 + x < width; ++x) {
      const bool drawn = pixels[static_cast<size_t>(y) * width + 15 + x] == RGB(0, 0, 255);
      ink += drawn;
      differing += drawn != (halves.At(x, y) == RGB(0, 0, 255));
    }
  EXPECT_GT(ink, 20);
  EXPECT_GT(differing, 20);
}

TEST_F(EditUtf8Test, TypedCharactersArriveWhole) {
  SetText("ab");
  Caret(1, 0);
  SendMessageW(edit_, WM_CHAR, 0x436, 1);  // ж
  SendMessageW(edit_, WM_CHAR, 0xD83D, 1);  // 😀 in two halves
  SendMessageW(edit_, WM_CHAR, 0xDE00, 1);
  SendMessageW(edit_, WM_CHAR, 0x4E2D, 1);  // 中
  EXPECT_EQ(Text(), "a\xD0\xB6\xF0\x9F\x98\x80\xE4\xB8\xAD" "b");
  EXPECT_EQ(Get(EDM_GETCARETCOL), 10);
  // Undo takes back whole characters, step by step, down to the text that was set.
  while (Get(EDM_GETUNDOCOUNT) > 0) {
    Send(EDM_UNDO, 0, 1);
    EXPECT_TRUE(IsValidUtf8(Text())) << Text();
  }
  EXPECT_EQ(Text(), "ab");
}

// WM_UNICHAR, for a host whose procedure in front keeps the window Unicode: a whole character
// in UTF-8 mode, the ANSI code page's byte (or "?") otherwise.
TEST_F(EditUtf8Test, UniCharTypesAWholeCharacter) {
  EXPECT_EQ(Send(WM_UNICHAR, UNICODE_NOCHAR), TRUE);
  SetText("");
  Send(WM_UNICHAR, 0x1F600);  // 😀
  Send(WM_UNICHAR, 0x4E2D);   // 中
  Send(WM_UNICHAR, 0xD800);   // half a character: nothing
  EXPECT_EQ(Text(), "\xF0\x9F\x98\x80\xE4\xB8\xAD");
  Send(EDM_SETUTF8MODE, FALSE);
  SetText("");
  Send(WM_UNICHAR, 0xE9);
  Send(WM_UNICHAR, 0x20AC);  // € is 0x80 in Windows-1252
  Send(WM_UNICHAR, 0x4E2D);
  EXPECT_EQ(Text(), "\xE9\x80?");
}

TEST_F(EditUtf8Test, CopyGivesUnicodeAndAnsiTextAndPasteReadsUnicode) {
  SetText("\xD0\x96\xC3\xA9\xE4\xB8\xAD!");  // Жé中!
  Send(EDM_COPY);
  EXPECT_EQ(ClipboardWide(), L"\x0416\x00E9\x4E2D!");
  EXPECT_FALSE(edmClipboardGetText().empty());  // CF_TEXT as well, in the ANSI code page

  PutWideOnClipboard(L"\x041F\xD83D\xDE00 \x00E9");  // П😀 é
  SetText("");
  Send(WM_PASTE);
  EXPECT_EQ(Text(), "\xD0\x9F\xF0\x9F\x98\x80 \xC3\xA9");
}

TEST_F(EditTest, AnsiCopyAddsUnicodeTextFromWindows1252) {
  SetText("caf\xE9 \x80");  // café €
  Send(EDM_COPY);
  EXPECT_EQ(edmClipboardGetText(), "caf\xE9 \x80");  // CF_TEXT: the bytes as they are
  EXPECT_EQ(ClipboardWide(), L"caf\x00E9 \x20AC");
  EXPECT_FALSE(IsWindowUnicode(edit_));
}

}  // namespace
}  // namespace sorvane::testing

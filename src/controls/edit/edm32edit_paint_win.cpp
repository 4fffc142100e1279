// Painting the editor: the back buffer drawn row by row (margin, plain text, syntax colours,
// bookmark marks), the selection, grid lines, and one block copy to the screen.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "controls/edit/edm32edit.h"
#include "controls/edit/edm32edit_state_win.h"
#include "controls/edit/edm32edit_wide_win.h"
#include "controls/edit/highlight.h"
#include "controls/edit/syntax_colour.h"
#include "controls/edit/text_step.h"
#include "base/unicode_text.h"
#include "ui/gdi.h"
#include "ui/supplementary_text.h"

namespace sorvane {
namespace {

constexpr size_t kMaxDrawnBytes = 32767;
constexpr char kShownSpace = static_cast<char>(0xB7);
constexpr char kShownLineEnd = static_cast<char>(0xB6);
constexpr char kShownSpaceUtf8[] = "\xC2\xB7";
constexpr char kShownLineEndUtf8[] = "\xC2\xB6";

// A line as painted: cut at 32767 bytes, with the marks of showMarks (one cell each, as the
// space they stand for).
std::string ShownText(const EdmWindow& w, int32_t line, size_t from = 0,
                      size_t count = std::string::npos, bool lineEnd = true) {
  const std::string& s = w.st.lines[static_cast<size_t>(line)];
  const size_t end = std::min(s.size(), kMaxDrawnBytes);
  std::string text = from < end ? s.substr(from, std::min(count, end - from)) : std::string();
  if (w.showMarks) {
    if (w.st.utf8Mode) {
      std::string marked;
      marked.reserve(text.size() + 16);
      for (char c : text) {
        if (c == ' ') marked += kShownSpaceUtf8;
        else marked += c;
      }
      if (lineEnd) marked += kShownLineEndUtf8;
      return marked;
    }
    std::replace(text.begin(), text.end(), ' ', kShownSpace);
    if (lineEnd) text += kShownLineEnd;
  }
  return text;
}

// UTF-8 text drawn cell by cell from X: each character with the marks that follow it in its
// own cells (two for a wide one), clipped there so that a wider glyph from a fallback font
// cannot spill over its neighbours; runs of ASCII, which the fixed-pitch font fits, in one
// call. Characters outside the DC's clip box are not drawn at all: a long line of Cyrillic
// would otherwise cost one call a character.
void DrawUtf8(const EdmWindow& w, HDC dc, int x, int y, std::string_view text) {
  const int cw = w.st.charWidth, lh = std::max(w.st.lineHeight, 1);
  RECT box = {};
  if (GetClipBox(dc, &box) == ERROR) box = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  std::wstring run;
  std::vector<INT> advances;
  int runX = x, runCells = 0;
  char32_t aloneCp = 0;  // the character of a run of one
  auto flush = [&]() {
    if (!run.empty() && runCells > 0) {
      RECT cellsRect = {runX, y, runX + runCells * cw, y + lh};
      // A character beyond the BMP alone in its cells goes through Uniscribe (GDI would draw
      // the halves of its surrogate pair); one with marks riding on it, or that no font has,
      // as the rest.
      const bool supplementary =
          aloneCp >= 0x10000 && run.size() == 2 &&
          DrawSupplementaryCharacter(dc, runX, y, cellsRect, aloneCp, true) >= 0;
      if (!supplementary)
        ExtTextOutW(dc, runX, y, ETO_OPAQUE | ETO_CLIPPED, &cellsRect, run.data(),
                    static_cast<UINT>(run.size()), advances.data());
    }
    run.clear();
    advances.clear();
    runCells = 0;
    aloneCp = 0;
  };
  size_t pos = 0;
  while (pos < text.size() && x < box.right) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    const int cells = CharacterCells(ch.cp);
    size_t end = pos + ch.length;
    size_t marksEnd = end;  // the zero-cell characters that ride on this one
    while (marksEnd < text.size() && CharacterCells(DecodeUtf8(text, marksEnd).cp) == 0)
      marksEnd += DecodeUtf8(text, marksEnd).length;
    const bool alone = ch.cp >= 0x80 || marksEnd != end;
    if (alone || x + cells * cw <= box.left) {
      flush();
      runX = x;
    }
    if (x + cells * cw > box.left) {
      AppendUtf16(ch.cp, run);
      advances.resize(run.size(), 0);
      advances[advances.size() - (ch.cp >= 0x10000 ? 2 : 1)] = cells * cw;
      for (size_t at = end; at < marksEnd; at += DecodeUtf8(text, at).length)
        AppendUtf16(DecodeUtf8(text, at).cp, run);
      advances.resize(run.size(), 0);
      runCells += cells;
      if (alone) {
        aloneCp = ch.cp;
        flush();
      }
    }
    x += cells * cw;
    if (alone || run.empty()) runX = x;
    pos = marksEnd;
  }
  flush();
}

// TEXT drawn from cell or column position X (ANSI bytes as they are, UTF-8 by cells).
void Draw(const EdmWindow& w, HDC dc, int x, int y, const std::string& text) {
  if (text.empty()) return;
  if (w.st.utf8Mode) DrawUtf8(w, dc, x, y, text);
  else TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

// x of column COL of LINE.
int ColumnX(const EdmWindow& w, int32_t line, int32_t col) {
  return w.st.textOriginX + edmCellOf(w.st, line, col) * w.st.charWidth;
}

// x of byte COL of a painted TEXT that starts at column 0.
int TextX(const EdmWindow& w, const std::string& text, int32_t col) {
  const int32_t cells = w.st.utf8Mode ? utf8_line::CellsBefore(text, col) : col;
  return w.st.textOriginX + cells * w.st.charWidth;
}

// Whether TEXT stands at AT in LINE, ASCII letters of either case alike.
bool SameAsciiWord(const std::string& line, size_t at, const std::string& text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  for (size_t i = 0; i < text.size(); ++i)
    if (at + i >= line.size() || lower(line[at + i]) != lower(text[i])) return false;
  return true;
}

COLORREF RowColour(const EdmWindow& w, const std::string& text) {
  if (w.quoteMode == 0) return w.colorText;
  if (w.quoteMode != 1) return w.colorComment;
  const size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && text[first] == '\'' ? w.colorComment : w.colorText;
}

COLORREF SpanColour(const EdmWindow& w, int32_t colour) {
  switch (colour) {
    case kColourKeyword: return w.colorKeyword;
    case kColourString: return w.colorString;
    case kColourComment: return w.colorComment;
    case kColourAsm: return w.colorAsm;
    default: return w.colorMeta;
  }
}

void ColourRow(EdmWindow& w, HDC dc, int32_t line, const std::string& text, int y) {
  EdmState& st = w.st;
  std::vector<SyntaxSpan> spans;
  switch (st.syntaxMode) {
    case kSyntaxBasic: spans = edmColourBasic(text, st.keywordCase, st.basicKeywords); break;
    case kSyntaxHtml: spans = edmColourHtml(text, st.keywordCase, st.htmlKeywords); break;
    case kSyntaxRc: spans = edmColourRc(text, st.rcKeywords); break;
    default: return;
  }
  const bool writeBack = st.syntaxMode == kSyntaxBasic && st.autoCaseWriteBack &&
                         st.keywordCase >= 1 && st.keywordCase <= 3;
  for (const SyntaxSpan& span : spans) {
    SetTextColor(dc, SpanColour(w, span.colour));
    Draw(w, dc, TextX(w, text, span.col), y, span.text);
    if (writeBack && span.colour == kColourKeyword) {
      std::string& stored = st.lines[static_cast<size_t>(line)];
      // In UTF-8 mode shown marks take two bytes: write back only over the same word.
      if (static_cast<size_t>(span.col) + span.text.size() <= stored.size() &&
          (!st.utf8Mode || SameAsciiWord(stored, static_cast<size_t>(span.col), span.text)))
        stored.replace(static_cast<size_t>(span.col), span.text.size(), span.text);
    }
  }
}

// The hits on a row drawn over its text: black on the highlight colour.
void DrawHits(EdmWindow& w, HDC dc, int32_t line, int y) {
  const auto spans = edmHighlightOnLine(w.st, line);
  if (spans.empty()) return;
  SetBkColor(dc, w.colorHighlight);
  SetTextColor(dc, w.colorText);
  for (const auto& [from, to] : spans)
    Draw(w, dc, ColumnX(w, line, from), y,
         ShownText(w, line, static_cast<size_t>(from), static_cast<size_t>(to - from), false));
  SetBkColor(dc, w.colorTextBack);
}

// Inside the selection a hit keeps the selection's colours and shows as a bar of the highlight
// colour along the bottom of its cells (outside it the bar falls on its own colour).
void DrawHitBars(EdmWindow& w, HDC dc, int32_t line, int y) {
  const auto spans = edmHighlightOnLine(w.st, line);
  if (spans.empty()) return;
  Brush bar(CreateSolidBrush(w.colorHighlight));
  if (!bar) return;
  const int thickness = std::max(2, w.st.lineHeight / 7);
  for (const auto& [from, to] : spans) {
    RECT r = {ColumnX(w, line, from), y + w.st.lineHeight - thickness, ColumnX(w, line, to),
              y + w.st.lineHeight};
    FillRect(dc, &r, bar.Get());
  }
}

void DrawBookmark(EdmWindow& w, HDC dc, int y) {
  const EdmState& st = w.st;
  Pen pen(CreatePen(PS_SOLID, 1, RGB(128, 0, 0)));
  SelectedObject usePen(dc, pen.Get());
  SelectedObject useBrush(dc, w.bookmarkBrush.Get());
  const int left = st.textOriginX - st.leftMargin + 2;
  POINT points[3] = {{left, y + 2},
                     {st.textOriginX - 4, y + static_cast<int>(std::lround(st.lineHeight / 2.0))},
                     {left, y + st.lineHeight - 2}};
  Polygon(dc, points, 3);
}

void DrawSelection(EdmWindow& w, HDC dc) {
  const EdmState& st = w.st;
  int32_t fc = st.selStartCol, fl = st.selStartLine, lc = st.selEndCol, ll = st.selEndLine;
  if (ll < fl || (ll == fl && lc < fc)) {
    std::swap(fc, lc);
    std::swap(fl, ll);
  }
  fl = std::clamp(fl, 0, st.lastLine);
  ll = std::clamp(ll, 0, st.lastLine);
  fc = std::max(fc, 0);
  lc = std::max(lc, 0);
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  const int32_t bottom = st.topLine + st.visibleLines;  // first line below the view
  auto visible = [&](int32_t line) { return line >= st.topLine && line < bottom; };
  auto rowY = [&](int32_t line) { return st.lineHeight * (line - st.topLine); };
  if (fl == ll) {
    if (visible(fl) && lc > fc)
      Draw(w, dc, ColumnX(w, fl, fc), rowY(fl),
           ShownText(w, fl, static_cast<size_t>(fc), static_cast<size_t>(lc - fc)));
  } else {
    // A selected line break shows as one highlighted cell (or as its mark).
    auto withBreak = [&](std::string text) { return w.showMarks ? text : text + ' '; };
    if (visible(fl))
      Draw(w, dc, ColumnX(w, fl, fc), rowY(fl),
           withBreak(ShownText(w, fl, static_cast<size_t>(fc))));
    for (int32_t line = std::max(fl + 1, st.topLine); line < ll && line < bottom; ++line)
      Draw(w, dc, st.textOriginX, rowY(line), withBreak(ShownText(w, line)));
    if (visible(ll))
      Draw(w, dc, st.textOriginX, rowY(ll), ShownText(w, ll, 0, static_cast<size_t>(lc)));
  }
  SetBkColor(dc, w.colorTextBack);
}

// Makes the back buffer for the client size, compatible with DC.
void RebuildBackBuffer(EdmWindow& w, HDC dc, int width, int height) {
  w.backBuffer.Reset();
  w.backBuffer = BackBuffer(dc, std::max(width, 1), std::max(height, 1));
}

}  // namespace

Brush MakeEdmMarginBrush() {
  Bitmap bitmap;
  {
    WindowDC screen(nullptr);
    MemoryDC dc(screen.dc());
    bitmap.Reset(CreateCompatibleBitmap(screen.dc(), 8, 8));
    if (!dc.dc() || !bitmap) return Brush();
    SelectedObject useBitmap(dc.dc(), bitmap.Get());
    RECT all = {0, 0, 8, 8};
    FillRect(dc.dc(), &all, GetSysColorBrush(COLOR_SCROLLBAR));
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; ++y)
      for (int x = y % 2; x < 8; x += 2) SetPixel(dc.dc(), x, y, light);
  }
  // The brush keeps its own copy of the pattern.
  return Brush(CreatePatternBrush(bitmap.Get()));
}

void PaintEdmInto(EdmWindow& w, HDC target, const RECT& paintArea) {
  EdmState& st = w.st;
  if (st.hScroll != st.paintedHScroll || st.highlight.paintAll) st.paintHint = kPaintAll;
  st.highlight.paintAll = false;
  RECT client = {};
  GetClientRect(w.hwnd, &client);
  const int width = client.right, height = client.bottom;
  if (st.paintHint == kPaintAll || !w.backBuffer) RebuildBackBuffer(w, target, width, height);
  HDC dc = w.backBuffer.dc();
  if (!dc) return;
  SetBkColor(dc, w.colorTextBack);
  SetBkMode(dc, OPAQUE);
  Brush back(CreateSolidBrush(w.colorBack));
  SelectedObject useBack(dc, back.Get());
  SelectedObject useFont(dc, w.font.Get());

  const int lh = std::max(st.lineHeight, 1);
  int32_t firstRow = 0;
  int32_t lastRow = std::min(std::max(st.lastLine - st.topLine, 0), std::max(st.visibleLines, 1) - 1);
  RECT area = {0, 0, width, height};
  const int32_t hint = st.paintHint;
  if (hint != kPaintAll && st.selLength == 0) {
    if (hint == kPaintCaretRow) firstRow = st.caretLine - st.topLine;
    else firstRow = st.paintedTopLine + 1 == st.topLine ? st.visibleLines - 1 : 0;
    lastRow = firstRow;
    area.top = lh * firstRow;
    area.bottom = lh * (firstRow + 1);
    if (hint == kPaintScrolledDown)
      BitBlt(dc, 0, 0, width, lh * st.visibleLines, dc, 0, lh, SRCCOPY);
    else if (hint == kPaintScrolledUp)
      BitBlt(dc, 0, lh, width, lh * (st.visibleLines - 1), dc, 0, 0, SRCCOPY);
  }
  if (back) FillRect(dc, &area, back.Get());

  RECT margin = area;
  margin.left = st.textOriginX - st.leftMargin;
  margin.right = st.textOriginX - 2;
  if (hint == kPaintScrolledDown) margin.bottom = lh * st.visibleLines;
  if (w.marginBrush) FillRect(dc, &margin, w.marginBrush.Get());
  if (Pen edge{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_SCROLLBAR))}) {
    SelectedObject useEdge(dc, edge.Get());
    MoveToEx(dc, st.textOriginX - 2, margin.top, nullptr);
    LineTo(dc, st.textOriginX - 2, margin.bottom);
  }
  st.paintHint = kPaintAll;

  int32_t selTop = std::min(st.selStartLine, st.selEndLine);
  int32_t selBottom = std::max(st.selStartLine, st.selEndLine);
  const bool longSelection = st.selLength != 0 && selBottom - selTop > 1;
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    const int32_t line = st.topLine + row;
    if (line < 0 || line > st.lastLine) continue;
    const int y = lh * row;
    if (!(longSelection && line > selTop && line < selBottom)) {
      const std::string text = ShownText(w, line);
      SetTextColor(dc, RowColour(w, text));
      Draw(w, dc, st.textOriginX, y, text);
      if (st.syntaxColoring) ColourRow(w, dc, line, text, y);
      DrawHits(w, dc, line, y);
    }
    if (st.lineFlags.size() > static_cast<size_t>(line) && (st.lineFlags[static_cast<size_t>(line)] & kBookmarkBit))
      DrawBookmark(w, dc, y);
  }
  if (st.selLength != 0) {
    DrawSelection(w, dc);
    if (!st.highlight.hits.empty())
      for (int32_t row = firstRow; row <= lastRow; ++row)
        if (st.topLine + row >= 0 && st.topLine + row <= st.lastLine)
          DrawHitBars(w, dc, st.topLine + row, lh * row);
  }
  if (st.gridLines) {
    if (Pen grid{CreatePen(PS_SOLID, 1, w.colorGrid)}) {
      SelectedObject useGrid(dc, grid.Get());
      for (int i = 1; i <= st.visibleLines; ++i) {
        MoveToEx(dc, 0, lh * i, nullptr);
        LineTo(dc, width, lh * i);
      }
    }
  }
  BitBlt(target, 0, 0, paintArea.right, paintArea.bottom, dc, 0, 0, SRCCOPY);

  st.paintedTopLine = st.topLine;
  st.paintedHScroll = st.hScroll;
}

void OnEdmPaint(EdmWindow& w) {
  PaintScope paint(w.hwnd);
  if (paint.dc()) PaintEdmInto(w, paint.dc(), paint.area());
}

}  // namespace sorvane

// Painting of the topic list: rows, grid lines and the selection into the off-screen buffer,
// then one block transfer to the screen.
#include <algorithm>
#include <string>
#include <string_view>

#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "controls/vlist/vlist_state.h"
#include "ui/gdi.h"
#include "ui/supplementary_text.h"
#include "ui/wide_text.h"

namespace sorvane {

namespace {

constexpr COLORREF kTopicColour = RGB(0, 0, 255);
constexpr COLORREF kNameColour = RGB(255, 0, 0);
constexpr COLORREF kPlainColour = RGB(0, 0, 0);
constexpr COLORREF kGridColour = RGB(223, 223, 223);
constexpr COLORREF kMarkerColour = RGB(128, 128, 128);

// No prefix processing: an "&" in a subject is a character, not a mnemonic.
constexpr UINT kCellFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;

// A cell holding characters beyond the BMP (emoji), which DrawTextW would draw as the halves of
// their surrogate pairs: drawn and measured piece by piece, and cut after whole characters
// before "..." where it is too wide.
void DrawSupplementaryCell(HDC dc, std::wstring_view text, const RECT& cell) {
  const int width = cell.right - cell.left;
  if (WideTextWidth(dc, text) <= width) {
    DrawWideText(dc, cell.left, cell.top, cell, text);
    return;
  }
  static constexpr wchar_t kEllipsis[] = L"...";
  const int room = width - WideTextWidth(dc, kEllipsis);
  size_t fit = 0;
  for (int used = 0; fit < text.size();) {
    const size_t length = IS_HIGH_SURROGATE(text[fit]) && fit + 1 < text.size() ? 2 : 1;
    used += WideTextWidth(dc, text.substr(fit, length));
    if (used > room) break;
    fit += length;
  }
  std::wstring shown(text.substr(0, fit));
  shown += kEllipsis;
  DrawWideText(dc, cell.left, cell.top, cell, shown);
}

// A cell of a UTF-8 row. DrawTextW's own ellipsis may cut between the two halves of a
// character beyond the BMP, so the text is cut here, after whole characters, before "...".
void DrawWideCell(HDC dc, const std::wstring& text, RECT cell) {
  if (HasSurrogatePair(text)) {
    DrawSupplementaryCell(dc, text, cell);
    return;
  }
  const int length = static_cast<int>(text.size());
  const int width = cell.right - cell.left;
  SIZE whole{};
  if (!GetTextExtentPoint32W(dc, text.c_str(), length, &whole) || whole.cx <= width) {
    DrawTextW(dc, text.c_str(), length, &cell, kCellFormat);
    return;
  }
  static constexpr wchar_t kEllipsis[] = L"...";
  SIZE dots{};
  GetTextExtentPoint32W(dc, kEllipsis, 3, &dots);
  INT fit = 0;
  SIZE used{};
  if (width <= dots.cx ||
      !GetTextExtentExPointW(dc, text.c_str(), length, width - dots.cx, &fit, nullptr, &used))
    fit = 0;
  fit = std::min(std::max(fit, 0), length);
  if (fit > 0 && fit < length && IS_LOW_SURROGATE(text[static_cast<size_t>(fit)])) --fit;
  const std::wstring shown = text.substr(0, static_cast<size_t>(fit)) + kEllipsis;
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &cell, kCellFormat);
}

// The font UTF-8 rows are drawn in; null when it is the list's own.
HFONT Utf8RowFont(VListState& s) {
  if (!s.utf8FontMade) {
    s.utf8Font.Reset(CreateUnicodeTwinFont(s.font));
    s.utf8FontMade = true;
  }
  return s.utf8Font.Get();
}

void DrawCell(HDC dc, std::string_view text, bool utf8, int left, int right, int y, int height,
              COLORREF colour) {
  RECT cell = {left, y, right, y + height};
  SetTextColor(dc, colour);
  if (utf8) {
    DrawWideCell(dc, WideFromUtf8(text), cell);
    return;
  }
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &cell, kCellFormat | DT_END_ELLIPSIS);
}

// The square of a group's first row in a tree, with "-" (open) or "+" (folded) in it.
void DrawMarker(HDC dc, const TopicCellParts& p, int y, bool folded) {
  Pen pen(CreatePen(PS_SOLID, 1, kMarkerColour));
  SelectedObject usePen(dc, pen.Get());
  SelectedObject useBrush(dc, GetStockObject(WHITE_BRUSH));
  const int left = p.markLeft, top = y + p.markTop, size = p.markSize;
  Rectangle(dc, left, top, left + size, top + size);
  const int middle = size / 2;
  MoveToEx(dc, left + 2, top + middle, nullptr);
  LineTo(dc, left + size - 2, top + middle);
  if (folded) {
    MoveToEx(dc, left + middle, top + 2, nullptr);
    LineTo(dc, left + middle, top + size - 2);
  }
}

void DrawRows(HDC dc, VListState& s, const VListColumns& c) {
  for (int i = s.topIndex; i <= s.bottomIndex; ++i) {
    const VListRow row = s.rows->RowAt(i);
    const SelectedObject rowFont(dc, row.utf8 ? Utf8RowFont(s) : nullptr);
    int y = (i - s.topIndex) * s.rowHeight;
    bool selected = i == s.selectedIndex;
    const TopicCellParts parts = LayoutTopicCell(row, c.topicLeft, c.topicRight, s.rowHeight);
    if (parts.markSize > 0) DrawMarker(dc, parts, y, row.fold == VListRow::Fold::Folded);
    const bool u = row.utf8;
    if (row.fold == VListRow::Fold::Folded) {
      DrawCell(dc, TopicCellText(row), u, parts.textLeft, c.topicRight, y, s.rowHeight,
               selected ? kPlainColour : kTopicColour);
    } else {
      DrawCell(dc, row.topic, u, parts.textLeft, c.topicRight, y, s.rowHeight,
               selected ? kPlainColour : kTopicColour);
    }
    DrawCell(dc, row.name, u, c.nameLeft, c.nameRight, y, s.rowHeight,
             selected ? kPlainColour : kNameColour);
    // Dates are ASCII, in the list's own font like every other row's.
    {
      const SelectedObject listFont(dc, row.utf8 ? s.font : nullptr);
      DrawCell(dc, TopicDateCell(row.date), false, c.dateLeft, c.dateRight, y, s.rowHeight,
               kPlainColour);
    }
    DrawCell(dc, ForumCell(row.forum, s.forumNames), u, c.forumLeft, c.forumRight, y,
             s.rowHeight, kPlainColour);
  }
}

void DrawGrid(HDC dc, const VListState& s, const VListColumns& c, int width) {
  Pen pen(CreatePen(PS_SOLID, 1, kGridColour));
  SelectedObject usePen(dc, pen.Get());
  long long count = static_cast<long long>(s.lastIndex) + 1;
  int lines = static_cast<int>(std::min<long long>(s.visibleRows - 1, count));
  for (int k = 0; k <= lines; ++k) {
    MoveToEx(dc, 0, k * s.rowHeight, nullptr);
    LineTo(dc, width, k * s.rowHeight);
  }
  for (int x : {c.topicRight + 2, c.nameRight + 2, c.dateRight + 2}) {
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, s.rowHeight * lines);
  }
}

// source OR NOT destination: the white background takes the highlight colour and the black
// text turns white.
void DrawSelection(HWND list, HDC dc, const VListState& s, int width) {
  int y = (s.selectedIndex - s.topIndex) * s.rowHeight;
  bool focused = GetFocus() == list;
  Brush brush(CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW)));
  Pen pen(CreatePen(PS_DOT, 1, GetSysColor(COLOR_HIGHLIGHTTEXT)));
  SelectedObject useBrush(dc, brush.Get());
  SelectedObject usePen(dc, pen.Get());
  int oldMix = SetROP2(dc, R2_MERGEPENNOT);
  Rectangle(dc, -1, y - 1, width + 1, y + s.rowHeight + 1);
  SetROP2(dc, oldMix);
  if (focused) {
    RECT row = {0, y, width, y + s.rowHeight};
    DrawFocusRect(dc, &row);
  }
}

}  // namespace

void PaintVList(HWND list, HDC target) {
  VListState* s = GetVListState(list);
  if (!s || !s->buffer) return;
  HDC dc = s->buffer.dc();
  SetBkMode(dc, TRANSPARENT);
  // The host's brush stays selected in the buffer: the host owns it, and deleting a DC
  // leaves the objects selected in it alone.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      s->parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
  if (brush) SelectObject(dc, brush);

  RECT client = {};
  GetClientRect(list, &client);
  int width = client.right;
  s->topIndex = std::max(s->topIndex, 0);
  s->bottomIndex = std::min(s->topIndex + s->visibleRows - 1, s->lastIndex);
  PatBlt(dc, 0, 0, width, client.bottom, PATCOPY);

  bool showsSelection = false;
  if (s->lastIndex >= 0) {
    VListColumns columns = VListColumnsNow(list, *s);
    DrawRows(dc, *s, columns);
    DrawGrid(dc, *s, columns, width);
    s->selectedIndex = std::min(s->selectedIndex, s->lastIndex);
    showsSelection = s->selectedIndex >= 0 && s->selectedIndex >= s->topIndex &&
                     s->selectedIndex <= s->bottomIndex;
    if (showsSelection) DrawSelection(list, dc, *s, width);
  }
  BitBlt(target, 0, 0, width, client.bottom, dc, 0, 0, SRCCOPY);
  // After the copy, so that a host that rebuilds or closes the list meanwhile finds the
  // screen complete and the buffer no longer in use.
  if (showsSelection) NotifyVListParent(list, *s, VLN_SELCHANGE);
}

void OnVListPaint(HWND list) {
  PaintScope paint(list);
  if (paint.dc()) PaintVList(list, paint.dc());
}

}  // namespace sorvane

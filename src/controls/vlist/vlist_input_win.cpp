// The topic list's keyboard, scroll bar, wheel, mouse and focus handlers.
#include <algorithm>

#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "controls/vlist/vlist_state.h"

namespace sorvane {

namespace {

// lastIndex is the last row's index, so -1 means no rows.
bool IsEmpty(const VListState& s) { return s.lastIndex < 0; }

// Row under a client position: the y coordinate is read as an unsigned 16-bit number, so a
// position above the window counts as far below it.
int RowAt(const VListState& s, LPARAM position) {
  long long y = HIWORD(position);
  // A zero row height counts as 1, and the result is clamped to the rows that exist.
  long long row = s.topIndex + y / std::max(s.rowHeight, 1);
  return static_cast<int>(std::clamp<long long>(row, 0, s.lastIndex));
}

// Keeps the top at row 0 or below it in the list; the upper bound is left to the callers.
void SetTop(VListState& s, int top) { s.topIndex = std::max(top, 0); }

// A negative GetKeyState value means Shift is held, so the focus steps backwards through the
// parent's tab order.
void MoveFocusToNeighbour(HWND list, const VListState& s) {
  bool backwards = GetKeyState(VK_SHIFT) < 0;
  HWND next = GetNextDlgTabItem(s.parent, list, backwards ? TRUE : FALSE);
  if (next) SetFocus(next);
}

// With no selection, this starts as if row topIndex+1 were selected, so the first press selects
// the top row. It scrolls only when the new row lies outside the rows shown at the last paint.
void LineUp(HWND list, VListState& s) {
  int from = s.selectedIndex < 0 ? s.topIndex + 1 : s.selectedIndex;
  s.selectedIndex = std::max(from - 1, 0);
  if (s.selectedIndex < s.topIndex || s.selectedIndex > s.bottomIndex) {
    SetTop(s, std::min(s.selectedIndex, MaxTopIndex(s)));
    UpdateVListScrollBar(list, s);
  }
}

// With no selection the first press selects the top row. When it scrolls, the selection lands on
// the last visible line.
void LineDown(HWND list, VListState& s) {
  int from = s.selectedIndex < 0 ? s.topIndex - 1 : s.selectedIndex;
  s.selectedIndex = std::min(from + 1, s.lastIndex);
  if (s.selectedIndex > s.bottomIndex || s.selectedIndex < s.topIndex) {
    SetTop(s, s.selectedIndex - s.visibleRows + 1);
    UpdateVListScrollBar(list, s);
  }
}

// The first press goes to the edge of the page, the next ones a page further.
void PageUp(HWND list, VListState& s) {
  // With 10 visible rows, top 20 and the selection on row 20, the selection moves to 11 and the
  // top follows it. With the selection on 25, it moves to 20 and the top stays.
  if (s.selectedIndex == s.topIndex)
    s.selectedIndex = std::max(s.selectedIndex - s.visibleRows + 1, 0);
  else
    s.selectedIndex = s.topIndex;
  if (s.selectedIndex <= s.topIndex) {
    SetTop(s, s.selectedIndex);
    SetVListScrollPosition(list, s);
  }
}

// From the bottom row the selection moves visibleRows-1 further, capped at the last row, and the
// view scrolls to keep it on the last line.
void PageDown(HWND list, VListState& s) {
  if (s.selectedIndex == s.bottomIndex)
    s.selectedIndex = std::min(s.selectedIndex + s.visibleRows - 1, s.lastIndex);
  else
    s.selectedIndex = s.bottomIndex;
  if (s.selectedIndex > s.bottomIndex) {
    SetTop(s, s.selectedIndex - s.visibleRows + 1);
    SetVListScrollPosition(list, s);
  }
}

// Returns how far to move the top, and the caller clamps the sum. Scroll messages carry a 16-bit
// position, so lists of up to 65536 rows follow the thumb while it is dragged. Longer lists read
// the 32-bit track position from GetScrollInfo when the thumb is dropped.
int ScrollDelta(HWND list, const VListState& s, WPARAM request) {
  int maxTop = MaxTopIndex(s);
  switch (LOWORD(request)) {
    case SB_LINEUP:
      return -1;
    case SB_LINEDOWN:
      return maxTop > s.topIndex ? 1 : 0;
    case SB_PAGEUP:
      // A page step is at least one row, even when no row fits.
      return std::min(-s.visibleRows, -1);
    case SB_PAGEDOWN:
      return std::max(s.visibleRows, 1);
    case SB_THUMBPOSITION:
      if (s.lastIndex > 65535) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(list, SB_VERT, &info);
        return info.nTrackPos - s.topIndex;
      }
      return 0;
    case SB_THUMBTRACK:
      return s.lastIndex < 65536 ? static_cast<int>(HIWORD(request)) - s.topIndex : 0;
    case SB_TOP:
      return -s.topIndex;
    case SB_BOTTOM:
      return maxTop - s.topIndex;
  }
  return 0;
}

}  // namespace

// Tab works even in an empty list, but every other key needs a row. Return, Space and Delete only
// notify the host.
void OnVListKeyDown(HWND list, VListState& s, WPARAM key) {
  if (key == VK_TAB) {
    MoveFocusToNeighbour(list, s);
    return;
  }
  if (IsEmpty(s)) return;
  switch (key) {
    case VK_RETURN:
      NotifyVListParent(list, s, VLN_RETURN);
      return;
    case VK_SPACE:
      NotifyVListParent(list, s, VLN_SPACE);
      return;
    case VK_DELETE:
      NotifyVListParent(list, s, VLN_DELETE);
      return;
    case VK_UP:
    case VK_LEFT:
      LineUp(list, s);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      LineDown(list, s);
      break;
    case VK_PRIOR:
      PageUp(list, s);
      break;
    case VK_NEXT:
      PageDown(list, s);
      break;
    case VK_HOME:
      s.selectedIndex = 0;
      s.topIndex = 0;
      SetVListScrollPosition(list, s);
      break;
    case VK_END:
      s.selectedIndex = s.lastIndex;
      SetTop(s, MaxTopIndex(s));
      SetVListScrollPosition(list, s);
      break;
    default:
      return;
  }
  // bottomIndex dates from the last paint; the selection must stay on a row that exists.
  s.selectedIndex = std::clamp(s.selectedIndex, 0, s.lastIndex);
  InvalidateRect(list, nullptr, FALSE);
}

void OnVListVScroll(HWND list, VListState& s, WPARAM request) {
  if (IsEmpty(s)) return;
  int maxTop = MaxTopIndex(s);
  // Does nothing while the top already lies past the largest allowed top.
  if (maxTop < s.topIndex) return;
  int delta = ScrollDelta(list, s, request);
  // Summed in long long, so a large delta cannot overflow before the clamp.
  int top = static_cast<int>(std::clamp<long long>(static_cast<long long>(s.topIndex) + delta,
                                                   0, maxTop));
  if (top == s.topIndex) return;
  s.topIndex = top;
  UpdateVListScrollBar(list, s);
  InvalidateRect(list, nullptr, FALSE);
}

// Any wheel turn scrolls one line: up for a positive delta, down otherwise, zero included.
void OnVListMouseWheel(HWND list, WPARAM wParam) {
  short delta = static_cast<short>(HIWORD(wParam));
  SendMessageA(list, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// Captures the mouse so a drag keeps selecting outside the window.
void OnVListLButtonDown(HWND list, VListState& s, LPARAM position) {
  if (IsEmpty(s)) return;
  SetCapture(list);
  s.selectedIndex = RowAt(s, position);
  SetFocus(list);
  InvalidateRect(list, nullptr, FALSE);
  // On a group's marker: the host folds or opens the group.
  const VListColumns c = VListColumnsNow(list, s);
  const TopicCellParts parts =
      LayoutTopicCell(s.rows->RowAt(s.selectedIndex), c.topicLeft, c.topicRight, s.rowHeight);
  const int x = static_cast<short>(LOWORD(position));
  // The marker counts 2 pixels wider on each side. The height test stops a click below the last
  // row, which RowAt clamps onto that row, from hitting its marker.
  if (parts.markSize > 0 && x >= parts.markLeft - 2 && x < parts.markLeft + parts.markSize + 2 &&
      HIWORD(position) < (s.selectedIndex - s.topIndex + 1) * s.rowHeight) {
    NotifyVListParent(list, s, VLN_FOLD);
  }
}

void OnVListMouseMove(HWND list, VListState& s, WPARAM keys, LPARAM position) {
  // Acts only while the left button alone is held.
  if (IsEmpty(s) || keys != MK_LBUTTON) return;
  RECT window = {};
  GetWindowRect(list, &window);
  POINT cursor = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ClientToScreen(list, &cursor);
  long long target;
  // With row height 16 and the cursor 40 pixels above the top, the target is topIndex - 3, so
  // dragging upward keeps climbing.
  if (cursor.y < window.top + 3)  // near or above the top edge: climb
    target = s.topIndex - ((window.top - cursor.y) / std::max(s.rowHeight, 1) + 1);
  else
    target = RowAt(s, position);
  int row = static_cast<int>(std::clamp<long long>(target, 0, s.lastIndex));
  if (row == s.selectedIndex) return;
  if (row > s.bottomIndex) SetTop(s, row - s.visibleRows + 1);
  if (row < s.topIndex) SetTop(s, row);
  s.selectedIndex = row;
  // The scroll bar is updated only when there are more rows than fit.
  if (s.lastIndex > s.visibleRows - 1) UpdateVListScrollBar(list, s);
  InvalidateRect(list, nullptr, FALSE);
}

void OnVListLButtonUp(HWND list) {
  // Also when the list was emptied during the drag, so the capture never stays behind.
  if (GetCapture() == list) ReleaseCapture();
}

void OnVListLButtonDblClk(HWND list, VListState& s, LPARAM position) {
  if (IsEmpty(s)) return;
  // The host is notified with the new selection set; no repaint is requested here.
  s.selectedIndex = RowAt(s, position);
  NotifyVListParent(list, s, VLN_DBLCLK);
}

void OnVListFocus(HWND list, VListState& s, bool gained) {
  // The selection's colour and focus rectangle depend on the focus, so the list repaints at once
  // when a row is selected; the host is told either way.
  if (s.selectedIndex >= 0) {
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
  }
  NotifyVListParent(list, s, gained ? VLN_SETFOCUS : VLN_KILLFOCUS);
}

}  // namespace sorvane

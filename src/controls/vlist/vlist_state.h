// The per-window record of the topic list and the helpers its handler files share.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// Lives on the process heap from WM_CREATE to WM_DESTROY; its address is in the window's
// extra bytes. Every field is 32 bits wide in the 32-bit program.
struct VListState {
  HWND parent;
  HINSTANCE instance;
  int id;
  int rowHeight;
  int visibleRows;
  int topIndex;
  int bottomIndex;  // last visible row as of the last paint
  int lastIndex;    // -1 = empty list
  HBITMAP savedBitmap;
  HDC memoryDC;
  int selectedIndex;  // -1 = none
  HFONT font;
  const std::string* rows;  // element 0 of the host's array; read-only
};

VListState* GetVListState(HWND list);

// First row that shows the last row at the bottom; negative when every row fits.
inline int MaxTopIndex(const VListState& s) { return s.lastIndex - s.visibleRows + 1; }

// Vertical scroll bar with range, page and position (all parts), or the position only.
void UpdateVListScrollBar(HWND list, const VListState& s);
void SetVListScrollPosition(HWND list, const VListState& s);

void NotifyVListParent(HWND list, const VListState& s, WORD code);

// Handlers of the message families, one file each besides the window procedure's.
void OnVListKeyDown(HWND list, VListState& s, WPARAM key);
void OnVListVScroll(HWND list, VListState& s, WPARAM request);
void OnVListMouseWheel(HWND list, WPARAM wParam);
void OnVListLButtonDown(HWND list, VListState& s, LPARAM position);
void OnVListMouseMove(HWND list, VListState& s, WPARAM keys, LPARAM position);
void OnVListLButtonUp(HWND list);
void OnVListLButtonDblClk(HWND list, VListState& s, LPARAM position);
void OnVListFocus(HWND list, VListState& s, bool gained);
void OnVListPaint(HWND list);

}  // namespace sorvane

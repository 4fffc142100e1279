// The per-window record of the topic list and the helpers its handler files share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/vlist/vlist_cells.h"
#include "controls/vlist/vlist_rows.h"
#include "ui/gdi.h"

namespace sorvane {

// Made on WM_CREATE and deleted on WM_DESTROY; its address is in the window's extra bytes.
struct VListState {
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  int id = 0;
  int rowHeight = 0;
  int dateWidth = 0;  // of the widest Date cell in the font; 0 until measured
  int visibleRows = 0;
  bool refreshing = false;  // inside VLM_REFRESH, which repaints when it is done
  int topIndex = 0;
  int bottomIndex = -1;  // last visible row as of the last paint
  int lastIndex = -1;    // -1 = empty list
  int selectedIndex = -1;  // -1 = none
  BackBuffer buffer;       // the off-screen canvas, as big as the client area
  HFONT font = nullptr;    // the host's or a stock font: never deleted here
  // What UTF-8 rows are drawn in when `font` is a raster font (CreateUnicodeTwinFont); made
  // at the first such row after a font change.
  Font utf8Font;
  bool utf8FontMade = false;
  const VListRowSource* rows = nullptr;  // the host's rows; read-only
  TabSeparatedRows tabRows;              // the source of rows given with VLM_SETDATA
  std::vector<std::string> forumNames;  // copies of VLM_SETFORUMNAMES, by forum number
};

VListState* GetVListState(HWND list);

// The columns as they are painted at the list's present width and font.
VListColumns VListColumnsNow(HWND list, const VListState& s);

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

// The topic list's class, creation function and window procedure, with the handlers of its
// life cycle, its off-screen buffer, its font and the host's messages.
#include <algorithm>
#include <memory>

#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "controls/vlist/vlist_state.h"
#include "ui/gdi.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

LRESULT CALLBACK VListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int kMinRowHeight = 13;
constexpr int kMinFontRowHeight = 10;

HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

void RegisterVListClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = VListWindowProc;
  wc.cbWndExtra = sizeof(VListState*);
  wc.hInstance = ModuleInstance();
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kVListClassName;
  RegisterClassExA(&wc);  // fails harmlessly once the class exists
}

// The widest Date cell in the font selected into DC.
int DateCellWidth(HDC dc) {
  return WidestDateCellWidth([dc](std::string_view text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  });
}

int FontRowHeight(HDC dc, int minimum) {
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  return std::max<int>(tm.tmHeight + tm.tmExternalLeading, minimum);
}

void RepaintNow(HWND list) {
  InvalidateRect(list, nullptr, FALSE);
  UpdateWindow(list);
}

LRESULT OnCreate(HWND list) {
  auto state = std::make_unique<VListState>();
  state->parent = GetParent(list);
  state->id = GetDlgCtrlID(list);
  state->instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(list, GWLP_HINSTANCE));
  AttachWindowState(list, std::move(state));
  SendMessageA(list, VLM_RESETBUFFER, 0, 0);
  return 0;
}

void OnResetBuffer(HWND list, VListState& s) {
  s.buffer.Reset();
  RECT client = {};
  GetClientRect(list, &client);
  // A zero-sized bitmap cannot be made; one pixel keeps the buffer valid until the next size.
  int width = std::max<int>(client.right, 1);
  int height = std::max<int>(client.bottom, 1);
  {
    WindowDC windowDC(list);
    s.buffer = BackBuffer(windowDC.dc(), width, height);
  }
  if (HDC dc = s.buffer.dc()) {
    // Stock objects and the host's font: nothing here for the buffer to put back.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    if (!s.font) s.font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SelectObject(dc, s.font);
    PatBlt(dc, 0, 0, width, height, PATCOPY);
    s.rowHeight = FontRowHeight(dc, kMinRowHeight);
    s.dateWidth = DateCellWidth(dc);
  } else {
    s.rowHeight = std::max(s.rowHeight, kMinRowHeight);
  }
  s.visibleRows = RoundedQuotient(client.bottom, s.rowHeight);
  // A refresh whose scroll bar came or went resizes the list from inside its own setting of
  // the bar, which it finishes, and repaints once, at its end: setting the bar here as well
  // would draw it an extra time.
  if (s.refreshing) {
    InvalidateRect(list, nullptr, FALSE);
  } else {
    UpdateVListScrollBar(list, s);
    RepaintNow(list);
  }
}

void OnSetFont(HWND list, VListState& s, HFONT font) {
  if (!font) font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  if (font == s.font || !s.buffer) return;
  s.font = font;
  SelectObject(s.buffer.dc(), font);
  s.utf8Font.Reset();
  s.utf8FontMade = false;
  s.rowHeight = FontRowHeight(s.buffer.dc(), kMinFontRowHeight);
  s.dateWidth = DateCellWidth(s.buffer.dc());
  RECT window = {};
  GetWindowRect(list, &window);
  int rows = (window.bottom - window.top) / s.rowHeight;
  SetWindowPos(list, nullptr, 0, 0, window.right - window.left, s.rowHeight * rows + 4,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(list, VLM_RESETBUFFER, 0, 0);
}

void OnSize(HWND list, VListState& s, LPARAM size) {
  int height = HIWORD(size);
  if (height == 0 || s.rowHeight <= 0) return;
  s.visibleRows = RoundedQuotient(height, s.rowHeight);
  SendMessageA(list, VLM_RESETBUFFER, 0, 0);
}

void OnSetRows(VListState& s, const VListRowSource* rows, LPARAM last) {
  s.rows = rows;
  // Without rows there is nothing to read, whatever the count says.
  s.lastIndex = (static_cast<int>(last) < 0 || !s.rows) ? -1 : static_cast<int>(last);
  s.selectedIndex = -1;
  s.topIndex = 0;
  // Keys that start from the last painted page must not reach past the new rows.
  s.bottomIndex = std::min(s.visibleRows - 1, s.lastIndex);
}

void OnSetForumNames(VListState& s, WPARAM names, LPARAM count) {
  const auto* given = reinterpret_cast<const char* const*>(names);
  std::vector<std::string> copies;
  if (given && count > 0) {
    copies.reserve(static_cast<size_t>(count));
    for (LPARAM i = 0; i < count; ++i) copies.emplace_back(given[i] ? given[i] : "");
  }
  s.forumNames = std::move(copies);
}

LRESULT OnSetCurSel(HWND list, VListState& s, WPARAM index, LPARAM repaint) {
  int wanted = static_cast<int>(index);
  s.selectedIndex = wanted < 0 ? -1 : std::min(wanted, s.lastIndex);
  UpdateVListScrollBar(list, s);
  if (repaint) RepaintNow(list);
  return s.selectedIndex;
}

LRESULT OnSetTopIndex(HWND list, VListState& s, WPARAM index, LPARAM repaint) {
  int wanted = static_cast<int>(index);
  // Never above row 0, also when every row fits.
  s.topIndex = wanted < 0 ? 0 : std::max(std::min(wanted, MaxTopIndex(s)), 0);
  UpdateVListScrollBar(list, s);
  if (repaint) RepaintNow(list);
  return s.topIndex;
}

LRESULT OnEnsureVisible(HWND list, VListState& s, WPARAM index, LPARAM repaint) {
  const int row = std::clamp(static_cast<int>(index), 0, std::max(s.lastIndex, 0));
  int top = s.topIndex;
  if (row < top) top = row;
  else if (row > top + s.visibleRows - 1) top = row - s.visibleRows + 1;
  return OnSetTopIndex(list, s, static_cast<WPARAM>(top), repaint);
}

LRESULT OnHostMessage(HWND list, VListState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case VLM_SETDATA: {
      const auto* rows = reinterpret_cast<const std::string*>(wParam);
      s.tabRows.Set(rows);
      OnSetRows(s, rows ? &s.tabRows : nullptr, lParam);
      return 0;
    }
    case VLM_SETROWSOURCE:
      OnSetRows(s, reinterpret_cast<const VListRowSource*>(wParam), lParam);
      return 0;
    case VLM_REFRESH:
      if (wParam != VLR_KEEPSCROLLBAR) {
        s.refreshing = true;
        UpdateVListScrollBar(list, s);
        s.refreshing = false;
      }
      RepaintNow(list);
      return 0;
    case VLM_GETCURSEL:
      return s.selectedIndex;
    case VLM_SETCURSEL:
      return OnSetCurSel(list, s, wParam, lParam);
    case VLM_GETTOPINDEX:
      return s.topIndex;
    case VLM_SETTOPINDEX:
      return OnSetTopIndex(list, s, wParam, lParam);
    case VLM_RESETBUFFER:
      OnResetBuffer(list, s);
      return 0;
    case VLM_SETFORUMNAMES:
      OnSetForumNames(s, wParam, lParam);
      return 0;
    case VLM_ENSUREVISIBLE:
      return OnEnsureVisible(list, s, wParam, lParam);
    case VLM_GETCOLUMNS:
      if (!lParam) return 0;
      *reinterpret_cast<VListColumns*>(lParam) = VListColumnsNow(list, s);
      return 1;
  }
  return 0;
}

LRESULT Dispatch(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(list);
  bool hostMessage = message >= VLM_SETDATA && message <= VLM_GETCOLUMNS;
  VListState* s = GetVListState(list);
  if (!s) return hostMessage ? 0 : DefWindowProcA(list, message, wParam, lParam);
  if (hostMessage) return OnHostMessage(list, *s, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      DetachWindowState<VListState>(list);
      return 0;
    case WM_SIZE:
      OnSize(list, *s, lParam);
      return 0;
    case WM_SETFONT:
      OnSetFont(list, *s, reinterpret_cast<HFONT>(wParam));
      return 0;
    case WM_PAINT:
      OnVListPaint(list);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnVListFocus(list, *s, message == WM_SETFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      OnVListKeyDown(list, *s, wParam);
      return 0;
    case WM_VSCROLL:
      OnVListVScroll(list, *s, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      OnVListMouseWheel(list, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnVListLButtonDown(list, *s, lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnVListMouseMove(list, *s, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnVListLButtonUp(list);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnVListLButtonDblClk(list, *s, lParam);
      return 0;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK VListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  // Out of memory while building cell texts loses a paint, not the program; a list whose
  // record could not be made is not created.
  return GuardedCall<LRESULT>("topic list", message == WM_CREATE ? -1 : 0,
                              [&] { return Dispatch(list, message, wParam, lParam); });
}

VListState* GetVListState(HWND list) { return WindowStateOf<VListState>(list); }

VListColumns VListColumnsNow(HWND list, const VListState& s) {
  RECT client = {};
  GetClientRect(list, &client);
  return LayoutVListColumns(client.right, s.dateWidth);
}

void UpdateVListScrollBar(HWND list, const VListState& s) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  info.nMax = std::max(s.lastIndex, 0);
  info.nPage = static_cast<UINT>(std::max(s.visibleRows, 0));
  info.nPos = s.topIndex;
  // Setting the bar draws it again even when nothing changed, which under Wine's default
  // theme costs some 4 ms: a bar that already shows this is left alone. (The system keeps the
  // page at most one more than the range.)
  SCROLLINFO now = {};
  now.cbSize = sizeof now;
  now.fMask = SIF_ALL;
  const UINT keptPage = std::min<UINT>(info.nPage, static_cast<UINT>(info.nMax - info.nMin + 1));
  if (GetScrollInfo(list, SB_VERT, &now) && now.nMin == info.nMin && now.nMax == info.nMax &&
      (now.nPage == info.nPage || now.nPage == keptPage) && now.nPos == info.nPos)
    return;
  SetScrollInfo(list, SB_VERT, &info, TRUE);
}

void SetVListScrollPosition(HWND list, const VListState& s) {
  SetScrollPos(list, SB_VERT, s.topIndex, TRUE);
}

void NotifyVListParent(HWND list, const VListState& s, WORD code) {
  SendMessageA(s.parent, WM_COMMAND, MAKEWPARAM(s.id, code), reinterpret_cast<LPARAM>(list));
}

HWND CreateVList32(HWND parent, int id, int x, int y, int width, int height,
                   BOOL useDialogUnits) {
  RegisterVListClass();
  DWORD exStyle = 0;
  if (useDialogUnits) {
    RECT r = {x, y, x + width, y + height};
    MapDialogRect(parent, &r);
    x = r.left;
    y = r.top;
    width = r.right - r.left;
    height = r.bottom - r.top;
    exStyle = WS_EX_CLIENTEDGE;
  }
  return CreateWindowExA(exStyle, kVListClassName, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, x, y, width, height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         ModuleInstance(), nullptr);
}

}  // namespace sorvane

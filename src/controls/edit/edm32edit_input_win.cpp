// The editor's keyboard and mouse on the window side: keys and characters handed to the engine,
// mouse capture, auto-scroll timers, cursor shapes and the notifications of clicks.
#include <windows.h>
#include <windowsx.h>

#include "controls/edit/edm32edit.h"
#include "controls/edit/edm32edit_state_win.h"
#include "controls/edit/keyboard.h"
#include "controls/edit/mouse_select.h"
#include "controls/edit/typing.h"

namespace sorvane {
namespace {

// Only one auto-scroll timer runs at a time: a running one, even of the other direction, is kept
// until StopEdmAutoScroll; the stored timer id doubles as the running flag, so autoScrollTimer 0
// means none, and the timer fires every 10 ms.
void StartAutoScroll(EdmWindow& w, UINT_PTR id) {
  if (w.st.autoScrollTimer) return;
  if (SetTimer(w.hwnd, id, 10, nullptr)) w.st.autoScrollTimer = static_cast<int32_t>(id);
}

}  // namespace

void StopEdmAutoScroll(EdmWindow& w) {
  if (!w.st.autoScrollTimer) return;
  KillTimer(w.hwnd, static_cast<UINT_PTR>(w.st.autoScrollTimer));
  w.st.autoScrollTimer = 0;
}

LRESULT OnEdmKey(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      edmKeyDown(w.st, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      return 0;
    case WM_KEYUP:
      NotifyEdmParent(w, NM_RETURN);
      return 0;
    case WM_CHAR:
      edmChar(w.st, static_cast<int32_t>(wParam));
      return 0;
    // For WM_GETDLGCODE lParam points to the message being asked about; then the control asks for
    // all keys instead of leaving them to the dialog.
    default:  // WM_GETDLGCODE
      return lParam ? DLGC_WANTALLKEYS : 0;
  }
}

void OnEdmLButtonDown(EdmWindow& w, LPARAM position) {
  SetFocus(w.hwnd);
  // Capture keeps mouse moves and the button release arriving while the pointer leaves the window
  // during a selection.
  SetCapture(w.hwnd);
  w.textDragMoved = false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (edmMouseDown(w.st, GET_X_LPARAM(position), GET_Y_LPARAM(position), shift))
    NotifyEdmParent(w, NM_CLICK);
}

void OnEdmLButtonDblClk(EdmWindow& w, LPARAM position) {
  SetCapture(w.hwnd);
  edmMouseDoubleClick(w.st, GET_X_LPARAM(position), GET_Y_LPARAM(position));
  NotifyEdmParent(w, NM_DBLCLK);
}

void OnEdmMouseMove(EdmWindow& w, WPARAM keys, LPARAM position) {
  EdmState& st = w.st;
  const int x = GET_X_LPARAM(position), y = GET_Y_LPARAM(position);
  bool draggingText = false;
  // With no button down only the hover test runs, and only when drag and drop is on and text is
  // selected.
  if (!(keys & MK_LBUTTON)) {
    if (w.dragDropEnabled && st.selLength > 0) edmMouseHover(st, x, y);
  } else if ((st.mouseMode >= 1 && st.mouseMode <= 3) || st.overSelection) {
    RECT client = {};
    GetClientRect(w.hwnd, &client);
    // Above the client area the view scrolls up, below it down, and inside it the timer stops.
    if (y < 0) StartAutoScroll(w, kEdmTimerScrollUp);
    else if (y >= client.bottom) StartAutoScroll(w, kEdmTimerScrollDown);
    else StopEdmAutoScroll(w);
    draggingText = edmMouseDrag(st, x, y, client.bottom, w.wordDrag != 0);
    if (draggingText) w.textDragMoved = true;
  }
  if (draggingText) {
    SetCursor(w.hcurDrag);
  } else if (st.mouseMode != 2 && st.mouseMode != 4) {
    if (!edmIsOverText(st, x)) SetCursor(w.hcurMargin);
    else if (st.overSelection) SetCursor(w.textDragMoved ? w.hcurDrag : w.hcurArrow);
    else SetCursor(w.hcurIBeam);
  }
}

void OnEdmLButtonUp(EdmWindow& w) {
  // textDragMoved is read before being reset so edmMouseUp learns whether the selected text was
  // dragged.
  const bool dragged = w.textDragMoved;
  w.textDragMoved = false;
  edmMouseUp(w.st, dragged);
  if (GetCapture() == w.hwnd) ReleaseCapture();
  StopEdmAutoScroll(w);
}

void OnEdmTimer(EdmWindow& w, WPARAM id) {
  // Each tick is passed to the engine as an Up or Down key press.
  if (id == kEdmTimerScrollUp) edmKeyDown(w.st, kKeyUp, 0);
  else if (id == kEdmTimerScrollDown) edmKeyDown(w.st, kKeyDown, 0);
}

LRESULT OnEdmContextMenu(EdmWindow& w, WPARAM wParam, LPARAM lParam) {
  // While the left button is held the context menu is swallowed and auto-scroll stops.
  if (GetKeyState(VK_LBUTTON) < 0) {
    StopEdmAutoScroll(w);
    return 0;
  }
  return DefWindowProcA(w.hwnd, WM_CONTEXTMENU, wParam, lParam);
}

}  // namespace sorvane

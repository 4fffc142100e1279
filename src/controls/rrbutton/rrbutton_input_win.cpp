// The rounded button's mouse, hover timer, keyboard and focus handling.
#include <windows.h>

#include "controls/rrbutton/rrbutton.h"
#include "controls/rrbutton/rrbutton_state.h"

namespace sorvane {

namespace {

// Turns the rounded button's mouse, key, focus and timer messages into changes of its interaction
// state (normal, hot, pressed) and of pressSource, which records whether a press began with the
// mouse or the Space key so that only that same source can end it. A release sends the click
// through SendRRButtonClick only if the button did not look normal just before it. A 10 ms timer,
// started on the first hover, polls the cursor so the hot look ends even when the pointer leaves
// without the button getting another WM_MOUSEMOVE. Display-only buttons take capture and show the
// hover cursor but skip mouse presses and hover looks.
HCURSOR Arrow() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); }  // IDC_ARROW

LRESULT Default(const RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(s->self, msg, wParam, lParam);
}

LRESULT OnButtonDown(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsCursorOnButton(s)) return Default(s, msg, wParam, lParam);
  // Capture is taken before the display-only check so the release, wherever it happens, comes back
  // here and OnButtonUp releases it.
  SetCapture(s->self);
  if (IsDisplayOnly(s)) return 0;
  // A held Space press owns the button; the mouse press goes to the default handling.
  if (s->pressSource == kPressSpace) return Default(s, msg, wParam, lParam);
  s->pressSource = kPressMouse;
  // Interactive or focusable buttons take focus on a press; a fixed-state button that is not
  // focusable leaves focus where it is.
  if ((s->fixedState == 0 || s->focusable != 0) && GetFocus() != s->self) SetFocus(s->self);
  s->state = kStatePressed;
  RedrawRRButton(s);
  return 0;
}

LRESULT OnMouseMove(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (s->pressSource == kPressSpace) return Default(s, msg, wParam, lParam);
  const int before = s->state;
  if (IsCursorOnButton(s)) {
    if (GetCursor() != s->hoverCursor) SetCursor(s->hoverCursor);
    if (IsDisplayOnly(s)) return 0;  // a label only shows the hover cursor
    if (!s->hoverTimer && s->fixedState == 0) {
      // One timer per hover, using the button's id as the timer id; OnRRButtonTimer kills it and
      // clears hoverTimer once the cursor is off the button.
      SetTimer(s->self, static_cast<UINT_PTR>(s->id), 10, nullptr);
      s->hoverTimer = 1;
    }
    // While a mouse press is held, coming back over the button shows it pressed again; moving off
    // only shows it normal, so releasing outside sends no click.
    if (s->pressSource == kPressMouse)
      s->state = kStatePressed;
    else
      s->state = s->fixedState != 0 ? kStateNormal : kStateHot;
  } else {
    if (GetCursor() == s->hoverCursor) SetCursor(Arrow());
    if (IsDisplayOnly(s)) return 0;
    s->state = kStateNormal;
  }
  // Repaints only on a change, since this runs for every mouse movement.
  if (s->state != before) RedrawRRButton(s);
  return 0;
}

LRESULT OnButtonUp(RRButtonState* s) {
  ReleaseCapture();
  // Only a press that began with the mouse ends with the mouse; a held Space key keeps its
  // own release.
  if (IsDisplayOnly(s) || s->pressSource != kPressMouse) return 0;
  const int before = s->state;
  if (IsCursorOnButton(s))
    s->state = s->fixedState != 0 ? kStateNormal : kStateHot;
  else
    s->state = kStateNormal;
  s->pressSource = kPressNone;
  RedrawRRButton(s);
  // Pressed, moved off (state becomes normal), released: before is normal and no click is sent.
  if (before != kStateNormal && IsWindowEnabled(s->self)) SendRRButtonClick(s->self);
  return 0;
}

}  // namespace

LRESULT OnRRButtonMouse(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    // A double click is handled as another press, so quick repeated clicks each produce a click.
    case WM_LBUTTONDBLCLK: return OnButtonDown(s, WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(s, msg, wParam, lParam);
    // Every other message routed here is taken as the button release.
    default: return OnButtonUp(s);
  }
}

LRESULT OnRRButtonTimer(RRButtonState* s) {
  if (IsCursorOnButton(s)) return 0;
  KillTimer(s->self, static_cast<UINT_PTR>(s->id));
  s->hoverTimer = 0;
  s->state = kStateNormal;
  RedrawRRButton(s);
  return 0;
}

LRESULT OnRRButtonKey(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYDOWN) {
    // Auto-repeated key downs during a press, and any key while one is held, go to the default
    // handling.
    if (s->pressSource != kPressNone) return Default(s, msg, wParam, lParam);
    if (wParam == VK_RETURN) {
      // Enter clicks at once, without showing the pressed look.
      SendRRButtonClick(s->self);
      return 0;
    }
    if (wParam == VK_SPACE) {
      s->state = kStatePressed;
      s->pressSource = kPressSpace;
      RedrawRRButton(s);
      return 0;
    }
    return Default(s, msg, wParam, lParam);
  }
  if (s->pressSource != kPressSpace) return Default(s, msg, wParam, lParam);
  // The release of any key ends a Space press.
  s->pressSource = kPressNone;
  if (s->state != kStateNormal) {
    s->state = kStateNormal;
    RedrawRRButton(s);
    if (IsWindowEnabled(s->self)) {
      HWND self = s->self;
      // The click handler can destroy the button; SendRRButtonClick gives the state back, or null
      // once it is gone, and the old pointer is not used after it.
      s = SendRRButtonClick(self);
      if (!s) return 0;  // the host closed the button
    }
  }
  s->state = kStateNormal;
  RedrawRRButton(s);
  return 0;
}

LRESULT OnRRButtonGetDlgCode(RRButtonState* s, WPARAM wParam, LPARAM lParam) {
  if (s->fixedState == 0 || s->focusable != 0) {
    if (lParam) {
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      // Asking for all keys on Enter keeps the dialog from treating Enter as its default button,
      // so the key reaches this button.
      if ((m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN)
        return DLGC_WANTALLKEYS;
    } else if (s->fixedState == 0) {
      // With no message to look at, an interactive button reports itself as a push button that is
      // not the default one.
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
  }
  return Default(s, WM_GETDLGCODE, wParam, lParam);
}

LRESULT OnRRButtonFocus(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  s->state = kStateNormal;
  if (msg == WM_KILLFOCUS) {
    s->pressSource = kPressNone;
  } else if (IsDisplayOnly(s)) {
    // Shift held means the focus arrived by Shift+Tab, so a display-only button passes it on
    // backwards; otherwise forwards.
    const bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND next = GetNextDlgTabItem(s->parent, s->self, backwards ? TRUE : FALSE);
    if (next && next != s->self) SetFocus(next);
  }
  RedrawRRButton(s);
  return 0;
}

LRESULT OnRRButtonSysColorChange(RRButtonState* s, WPARAM wParam, LPARAM lParam) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Only a pure black or pure white system face, the two InitialFace leaves unlightened, resets
  // the face and text colours.
  if (face == 0 || face == 0xFFFFFF) {
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    SendMessageA(s->self, RRB_SETFACECOLOR, face, 0);
    SendMessageA(s->self, RRB_SETTEXTCOLOR, text, 0);
    SendMessageA(s->self, RRB_SETHOTTEXTCOLOR, text, 0);
    // Only the last setter repaints (lParam 1), once all four colours are in place.
    SendMessageA(s->self, RRB_SETPRESSEDTEXTCOLOR, text, 1);
  }
  return Default(s, WM_SYSCOLORCHANGE, wParam, lParam);
}

}  // namespace sorvane

// The rounded button's class, creation functions, window procedure and life cycle.
#include <windows.h>

#include <memory>

#include "controls/child_control_win.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/rrbutton/rrbutton_layout.h"
#include "controls/rrbutton/rrbutton_state.h"
#include "ui/gdi.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

constexpr char kClassName[] = "RRBUTTON";

LRESULT CALLBACK RRButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Routes each message to its handler. WM_CREATE is tested first because the record does not exist
// until OnRRButtonCreate attaches it. Every message that arrives before that record exists, or
// after WM_DESTROY detached it, goes straight to DefWindowProcA.
LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE)
    return OnRRButtonCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
  RRButtonState* s = RRButtonFrom(window);
  if (!s) return DefWindowProcA(window, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY: return OnRRButtonDestroy(window);
    case WM_PAINT: return OnRRButtonPaint(window);
    case WM_SIZE: return OnRRButtonSize(s);
    case WM_SETFONT: return OnRRButtonSetFont(s, wParam, lParam);
    case BM_SETIMAGE: return OnRRButtonSetImageHandle(s, wParam, lParam);
    // Only the look depends on the enabled state, so the button repaints at once and reports the
    // message as handled.
    case WM_ENABLE: RedrawRRButton(s); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return OnRRButtonMouse(s, msg, wParam, lParam);
    case WM_TIMER: return OnRRButtonTimer(s);
    case WM_KEYDOWN:
    case WM_KEYUP: return OnRRButtonKey(s, msg, wParam, lParam);
    case WM_GETDLGCODE: return OnRRButtonGetDlgCode(s, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return OnRRButtonFocus(s, msg, wParam, lParam);
    case WM_SYSCOLORCHANGE: return OnRRButtonSysColorChange(s, wParam, lParam);
    case WM_COMMAND:
    case WM_NOTIFY:
      // Whatever the button's own children report belongs to the host.
      SendMessageA(s->parent, msg, wParam, lParam);
      return DefWindowProcA(window, msg, wParam, lParam);
    default: break;
  }
  // Messages outside the switch are offered to the RRB_ handlers. Anything that is not one of them
  // falls back to default handling.
  bool handled = false;
  LRESULT result = OnRRButtonOwnMessage(s, msg, wParam, lParam, handled);
  return handled ? result : DefWindowProcA(window, msg, wParam, lParam);
}

// The second argument is the result used when the dispatch does not complete. It is -1 for
// WM_CREATE and 0 for every other message.
LRESULT CALLBACK RRButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A button whose record could not be made is not created.
  return GuardedCall<LRESULT>("rounded button", msg == WM_CREATE ? -1 : 0,
                              [&] { return Dispatch(window, msg, wParam, lParam); });
}

}  // namespace

// Dispatch and SendRRButtonClick treat a null result as a window that has no record.
RRButtonState* RRButtonFrom(HWND window) { return WindowStateOf<RRButtonState>(window); }

// FALSE keeps the background from being erased. UpdateWindow sends WM_PAINT at once instead of
// leaving it in the queue, so the new look shows before the caller goes on.
void RedrawRRButton(RRButtonState* s) {
  InvalidateRect(s->self, nullptr, FALSE);
  UpdateWindow(s->self);
}

// Tests the window rectangle in screen coordinates first, then converts the point to client
// coordinates for the rounded region. A button with no region yet answers false.
bool IsCursorOnButton(const RRButtonState* s) {
  POINT p;
  RECT window;
  if (!GetCursorPos(&p) || !GetWindowRect(s->self, &window)) return false;
  if (!PtInRect(&window, p)) return false;
  ScreenToClient(s->self, &p);
  return s->region && PtInRegion(s->region.Get(), p.x, p.y);
}

// True for any fixed look (fixedState above 0) together with focusable 0.
bool IsDisplayOnly(const RRButtonState* s) { return s->fixedState > 0 && s->focusable == 0; }

// The window DC is scoped so it is released before the region is built. The corner diameter serves
// as both the width and the height of the corner ellipse.
void ReshapeRRButton(RRButtonState* s, int left, int top, int right, int bottom) {
  RECT client;
  GetClientRect(s->self, &client);
  {
    WindowDC window(s->self);
    if (window.dc()) FillRect(window.dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  s->region.Reset(
      CreateRoundRectRgn(left, top, right, bottom, s->cornerDiameter, s->cornerDiameter));
}

// The parent's WM_COMMAND handler may destroy the button. The window is therefore checked with
// IsWindow and its record fetched again, instead of reusing s.
RRButtonState* SendRRButtonClick(HWND button) {
  RRButtonState* s = RRButtonFrom(button);
  if (!s) return nullptr;
  SendMessageA(s->parent, WM_COMMAND, MAKEWPARAM(s->id, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return IsWindow(button) ? RRButtonFrom(button) : nullptr;
}

// Attaches a fresh record and fills in defaults: corners of 5, 16-pixel images, single-line
// centred text, the system button colours and focusable. lastSystemFace is set to a value
// GetSysColor never returns.
LRESULT OnRRButtonCreate(HWND window, const CREATESTRUCTA* cs) {
  RRButtonState* s = AttachWindowState(window, std::make_unique<RRButtonState>());
  s->self = window;
  s->id = GetDlgCtrlID(window);
  s->parent = cs->hwndParent;
  // Images come from the shared control module when it is already loaded in the process, and
  // otherwise from the instance that created the button.
  HMODULE shared = GetModuleHandleA("GLXCTRLS.DLL");
  s->imageModule = shared ? shared : cs->hInstance;
  s->cornerDiameter = 5;
  s->hoverCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  s->faceColor = InitialFace(GetSysColor(COLOR_BTNFACE));
  s->textBkMode = TRANSPARENT;
  s->textBkColor = s->faceColor;
  s->textColor = s->pressedTextColor = s->hotTextColor = GetSysColor(COLOR_BTNTEXT);
  s->focusable = 1;
  s->imageWidth = s->imageHeight = 16;
  s->imagePlacement = -4;
  s->textFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  s->lastSystemFace = static_cast<COLORREF>(-1);
  // Sends the corner diameter through the window's own procedure, so it takes the same path a
  // host's RRB_SETROUND takes.
  SendMessageA(window, RRB_SETROUND, static_cast<WPARAM>(s->cornerDiameter), 0);
  return 0;
}

// Detaching hands the record to this function, and it is deleted when s goes out of scope. A
// running hover timer is killed by the control id it was set under.
LRESULT OnRRButtonDestroy(HWND window) {
  std::unique_ptr<RRButtonState> s = DetachWindowState<RRButtonState>(window);
  if (s->hoverTimer) KillTimer(window, static_cast<UINT_PTR>(s->id));
  return 0;
}

}  // namespace sorvane

// Registers under the executable's module handle. A repeated call fails inside RegisterClassExA
// and returns 0, which CreateRRButton ignores.
ATOM WINAPI InitRRButtonClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = sorvane::RRButtonProc;
  // Room for one pointer: the record's address.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = nullptr;  // the button sets the cursor itself on every move
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = sorvane::kClassName;
  return RegisterClassExA(&wc);
}

HWND WINAPI CreateRRButton(HWND parent, int id, const char* caption, int x, int y, int width,
                           int height, DWORD style, DWORD exStyle, BOOL useDialogUnits) {
  // Registration runs on every call, so no separate initialization is needed before the first
  // button.
  InitRRButtonClass();
  return sorvane::CreateChildControl(sorvane::kClassName, parent, id, caption, x, y, width,
                                     height, style, exStyle, useDialogUnits);
}

HWND WINAPI MakeRRButton(HWND parent, int id, const char* caption, int x, int y, int width,
                         int height, DWORD style, DWORD exStyle, const char* imageName,
                         const char* hotImageName, BOOL useDialogUnits) {
  using namespace sorvane;
  HWND button = CreateRRButton(parent, id, caption, x, y, width, height, style, exStyle,
                               useDialogUnits);
  if (!button) return nullptr;
  SendMessageA(button, RRB_SETROUND, 5, 0);
  SendMessageA(button, RRB_SETFOCUSABLE, 1, 0);
  // An empty name counts as no name, the same as null.
  const bool hasImage = imageName && *imageName;
  const bool hasHotImage = hotImageName && *hotImageName;
  if (!hasImage && !hasHotImage) return button;
  // The placement code differs for a button with a caption and one without; only the captioned
  // button gets image and text margins.
  if (caption && *caption) {
    SendMessageA(button, RRB_SETIMAGEPOS, static_cast<WPARAM>(-4), 0);
    SendMessageA(button, RRB_SETIMAGEMARGINLEFT, 4, 0);
    SendMessageA(button, RRB_SETTEXTMARGINLEFT, 12, 0);
  } else {
    SendMessageA(button, RRB_SETIMAGEPOS, static_cast<WPARAM>(-5), 0);
  }
  // The names are passed by address as icon resources; loading them is left to the RRB_SETIMAGE
  // handler.
  if (hasImage)
    SendMessageA(button, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(imageName));
  if (hasHotImage)
    SendMessageA(button, RRB_SETHOTIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hotImageName));
  return button;
}

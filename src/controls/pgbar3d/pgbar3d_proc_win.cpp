// The 3D progress bar's class, creation function, window procedure, life cycle and messages.
#include <windows.h>

#include <cstring>
#include <memory>

#include "controls/child_control_win.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "controls/pgbar3d/pgbar3d_state.h"
#include "ui/gdi.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

constexpr char kClassName[] = "PGBAR3D";
// Centred on one line, not clipped, with "&" drawn as it is.
constexpr UINT kDefaultTextFormat =
    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Copies the font BASE with bold weight. The face and the angle (in tenths of a degree) are
// applied only when FACE is given, so angleTenths is ignored otherwise.
HFONT BoldCopy(HGDIOBJ base, LONG angleTenths, const char* face) {
  LOGFONTA lf = {};
  GetObjectA(base, sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  if (face) {
    lf.lfEscapement = lf.lfOrientation = angleTenths;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  }
  return CreateFontIndirectA(&lf);
}

void Redraw(HWND window) {
  // Invalidates without erasing, then paints at once instead of waiting for the message queue.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void RedrawIf(HWND window, LPARAM flag) {
  if (flag) Redraw(window);
}

void RebuildIf(HWND window, PGBar3DState* s, LPARAM flag) {
  if (!flag) return;
  BuildPGBar3D(window, s);
  Redraw(window);
}

void CopyText(char (&to)[kBarTextSize], WPARAM from) {
  // Zero-filled first and copied to at most size - 1 characters, so the text stays terminated; a
  // null pointer leaves it empty.
  std::memset(to, 0, sizeof to);
  if (from) std::strncpy(to, reinterpret_cast<const char*>(from), sizeof to - 1);
}

LRESULT OnCreate(HWND window) {
  // The state is attached before anything else, so later messages find it through PGBar3DFrom.
  PGBar3DState* s = AttachWindowState(window, std::make_unique<PGBar3DState>());
  // Defaults: grey background, black text over the fill and yellow text over the rest.
  s->backgroundColor = RGB(128, 128, 128);
  s->barTextColor = RGB(0, 0, 0);
  s->backTextColor = RGB(255, 255, 0);
  s->textFormat = kDefaultTextFormat;
  s->backgroundBrush.Reset(CreateSolidBrush(s->backgroundColor));
  // The control does not answer WM_GETFONT, so the stock font is always the base.
  s->ownFont.Reset(BoldCopy(GetStockObject(ANSI_VAR_FONT), 0, nullptr));
  // font points at ownFont, which the state owns, until WM_SETFONT hands in another font.
  s->font = s->ownFont.Get();
  return 0;
}

LRESULT OnSetFont(HWND window, PGBar3DState* s, WPARAM wParam, LPARAM lParam) {
  if (wParam) {
    // A caller's font replaces and frees the owned one, and is only pointed at, not owned. A null
    // font keeps the current one.
    s->ownFont.Reset();
    s->font = reinterpret_cast<HFONT>(wParam);
  }
  RedrawIf(window, lParam);
  return 0;
}

LRESULT OnProgress(HWND window, PGBar3DState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Only the range changes: the position is not cut to it and nothing is redrawn.
    case PGB_SETRANGE: s->range = static_cast<int>(wParam); return 0;
    case PGB_STEPIT:
      // Steps stop at range and at 0, and repaint only when the position actually moved.
      if (s->position < s->range) {
        ++s->position;
        Redraw(window);
      }
      return 0;
    case PGB_STEPBACK:
      if (s->position > 0) {
        --s->position;
        Redraw(window);
      }
      return 0;
    default: {  // PGB_SETPOS
      const int value = static_cast<int>(wParam);
      // Capped at the range but not from below. Range 50 with value 80 gives 50, while a negative
      // value stays and FilledExtent fills nothing for it.
      s->position = value < s->range ? value : s->range;
      RedrawIf(window, lParam);
      return 0;
    }
  }
}

LRESULT Getter(const PGBar3DState* s, UINT msg) {
  switch (msg) {
    case PGB_GETRANGE: return s->range;
    case PGB_GETPOS: return s->position;
    case PGB_GETTEXTMODE: return s->textMode;
    case PGB_GETTEXTFORMAT: return s->textFormat;
    case PGB_GETBARTEXTCOLOR: return s->barTextColor;
    case PGB_GETBKTEXTCOLOR: return s->backTextColor;
    case PGB_GETBKCOLOR: return s->backgroundColor;
    // The bar colour is the scheme index, not a COLORREF.
    case PGB_GETBARCOLOR: return s->colorScheme;
    case PGB_GETDIRECTION: return s->direction;
    case PGB_GETORIENTATION: return s->orientation;
    default: return s->textAngle;  // PGB_GETTEXTANGLE
  }
}

// Text and look setters; HANDLED reports whether MSG was one of them.
LRESULT Setter(HWND window, PGBar3DState* s, UINT msg, WPARAM wParam, LPARAM lParam,
               bool& handled) {
  handled = true;
  switch (msg) {
    // The mode travels in lParam, so this case returns before lParam could be read as a rebuild
    // flag.
    case PGB_SETTEXTMODE: s->textMode = static_cast<int>(lParam); return 0;
    case PGB_SETBARTEXT: CopyText(s->barText, wParam); RedrawIf(window, lParam); return 0;
    case PGB_SETBKTEXT: CopyText(s->backText, wParam); RedrawIf(window, lParam); return 0;
    // The format and text colours take effect at the next paint.
    case PGB_SETTEXTFORMAT: s->textFormat = static_cast<UINT>(wParam); return 0;
    case PGB_SETBARTEXTCOLOR: s->barTextColor = static_cast<COLORREF>(wParam); return 0;
    case PGB_SETBKTEXTCOLOR: s->backTextColor = static_cast<COLORREF>(wParam); return 0;
    case PGB_SETBKCOLOR:
      s->backgroundColor = static_cast<COLORREF>(wParam);
      s->backgroundBrush.Reset(CreateSolidBrush(s->backgroundColor));
      // The five cases that break go on to RebuildIf, since they change the shaded bar or its
      // brush.
      break;
    case PGB_SETBARCOLOR: s->colorScheme = static_cast<int>(wParam); break;
    case PGB_SETDIRECTION: s->direction = static_cast<int>(wParam); break;
    case PGB_SETORIENTATION: s->orientation = static_cast<int>(wParam); break;
    case PGB_SETTEXTANGLE:
      s->textAngle = static_cast<int>(wParam);
      // The angle is in degrees; 90 becomes an escapement of 900 tenths in a bold Arial font.
      s->angleFont.Reset(BoldCopy(GetStockObject(ANSI_VAR_FONT), 10 * s->textAngle, "Arial"));
      break;
    default: handled = false; return 0;
  }
  RebuildIf(window, s, lParam);
  return 0;
}

LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE arrives before the state exists, so it is handled first.
  if (msg == WM_CREATE) return OnCreate(window);
  PGBar3DState* s = PGBar3DFrom(window);
  // Messages that arrive before WM_CREATE or after WM_DESTROY get default handling.
  if (!s) return DefWindowProcA(window, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY: DetachWindowState<PGBar3DState>(window); return 0;
    case WM_SIZE:
      // A minimized bar keeps its buffers; any other size rebuilds them to the new client area.
      if (wParam != SIZE_MINIMIZED) BuildPGBar3D(window, s);
      return 0;
    case WM_SETFONT: return OnSetFont(window, s, wParam, lParam);
    // Painting covers the whole client area, so erasing is skipped and no background flashes.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return OnPGBar3DPaint(window);
    case PGB_SETRANGE:
    case PGB_STEPIT:
    case PGB_STEPBACK:
    case PGB_SETPOS: return OnProgress(window, s, msg, wParam, lParam);
    case PGB_BUILDBAR:
      BuildPGBar3D(window, s);
      RedrawIf(window, lParam);
      return 0;
    case PGB_REDRAW: Redraw(window); return 0;
    default: break;
  }
  // The getter messages are numbered WM_USER + 120 to + 130 in a row. Other messages go to Setter
  // and, if unknown there, to DefWindowProcA.
  if (msg >= PGB_GETRANGE && msg <= PGB_GETTEXTANGLE) return Getter(s, msg);
  bool handled = false;
  LRESULT result = Setter(window, s, msg, wParam, lParam, handled);
  return handled ? result : DefWindowProcA(window, msg, wParam, lParam);
}

// Every message runs through Dispatch inside GuardedCall, with -1 as the fallback result for
// WM_CREATE and 0 for all others.
LRESULT CALLBACK PGBar3DProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A bar whose record could not be made is not created.
  return GuardedCall<LRESULT>("progress bar", msg == WM_CREATE ? -1 : 0,
                              [&] { return Dispatch(window, msg, wParam, lParam); });
}

}  // namespace

// Dispatch and DrawPGBar3D both treat a null result as no bar.
PGBar3DState* PGBar3DFrom(HWND window) { return WindowStateOf<PGBar3DState>(window); }

}  // namespace sorvane

ATOM WINAPI InitPGBar3DClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = sorvane::PGBar3DProc;
  // Reserves one pointer-sized slot of extra window memory per bar.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  // There is no class brush, because the bar paints its whole client area itself.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = sorvane::kClassName;
  return RegisterClassExA(&wc);
}

HWND WINAPI CreatePGBar3D(HWND parent, int id, const char* text, int x, int y, int width,
                          int height, DWORD style, DWORD exStyle, BOOL useDialogUnits) {
  // Registered on each call, so callers need not call InitPGBar3DClass first.
  InitPGBar3DClass();
  return sorvane::CreateChildControl(sorvane::kClassName, parent, id, text, x, y, width, height,
                                     style, exStyle, useDialogUnits);
}

// The editor's geometry on the window side: font creation and metrics, layout after a resize,
// the caret on focus changes, scroll-bar and wheel messages, the line tip shown while the
// vertical thumb is dragged, and the read-only look.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "controls/edit/caret_view.h"
#include "controls/edit/edm32edit.h"
#include "controls/edit/edm32edit_state_win.h"
#include "ui/gdi.h"

namespace sorvane {
namespace {

// Callback for EnumFontFamiliesExA. It writes the first enumerated family's charset into the BYTE
// that `found` points to. Returning 0 ends the enumeration after that call. If the face matches no
// family, the callback never runs and the caller's charset stays as it was.
int CALLBACK FirstFamilyCharset(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<BYTE*>(found) = font->lfCharSet;
  return 0;  // the first family is enough
}

// MakeCaret creates the caret and the flag is set so DestroyCaretNow will later destroy it. The
// caret is placed before ShowCaret, because a newly created caret starts hidden.
void CreateCaretNow(EdmWindow& w) {
  w.MakeCaret();
  w.caretCreated = true;
  w.PlaceCaret();
  ShowCaret(w.hwnd);
}

void DestroyCaretNow(EdmWindow& w) {
  // The flag is what keeps a second call, or a call while this control holds no caret (read-only
  // or unfocused), from running DestroyCaret. DestroyCaret acts on the thread's caret whatever
  // window created it.
  if (!w.caretCreated) return;
  HideCaret(w.hwnd);
  DestroyCaret();
  w.caretCreated = false;
}

void ShowLineTip(EdmWindow& w) {
  const EdmState& st = w.st;
  // The tip is created on first use and then reused for each thumb-track message until HideLineTip
  // destroys it.
  if (!w.hwndLineTip) {
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    int dpi = 96;
    {
      WindowDC screen(nullptr);
      if (screen.dc()) dpi = GetDeviceCaps(screen.dc(), LOGPIXELSY);
    }
    // The stock font's height is read as points, raised to at least 12, and scaled to the screen
    // DPI, with a floor of 16 pixels. For example, |lfHeight| 13 at 96 DPI gives MulDiv(13, 96,
    // 72) = 17.
    const int h = std::max<int>(std::abs(lf.lfHeight), 12);
    const int height = std::max(16, std::abs(MulDiv(h, dpi, 72)));
    w.hwndLineTip = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_BORDER | SS_CENTER, 0, 0, 100,
                                    height, w.hwnd, nullptr, w.hInstance, nullptr);
    // If creation fails, nothing is shown, and the next thumb-track message tries again.
    if (!w.hwndLineTip) return;
    SendMessageA(w.hwndLineTip, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s %d - %d", w.lineTipLabel, st.topLine + 1,
                st.topLine + st.visibleLines);
  SetWindowTextA(w.hwndLineTip, text);
  RECT client = {};
  GetClientRect(w.hwnd, &client);
  // The tip sits 105 pixels left of the right edge and 9 pixels above the client's vertical
  // middle. For example, a client 400 high puts its top at 191. UpdateWindow then paints the new
  // text at once instead of waiting for a later WM_PAINT.
  SetWindowPos(w.hwndLineTip, nullptr, client.right - 105,
               static_cast<int>(std::lround(client.bottom / 2.0 - 9)), 0, 0,
               SWP_NOZORDER | SWP_NOSIZE | SWP_SHOWWINDOW);
  UpdateWindow(w.hwndLineTip);
}

void HideLineTip(EdmWindow& w) {
  if (!w.hwndLineTip) return;
  DestroyWindow(w.hwndLineTip);
  w.hwndLineTip = nullptr;
}

}  // namespace

// FACE's charset comes from its first family, or stays ANSI_CHARSET if there is no family or no
// screen DC. The height is negative so it means character height in pixels. For example, 10 points
// at 96 DPI gives -(960 / 72) = -13. The font stays in w.font, so the returned handle lasts only
// until the next call. Sending WM_SETFONT makes the control measure it.
HFONT SetEdmFont(EdmWindow& w, const char* face, int pointSize, int weight, BOOL italic,
                 BOOL underline) {
  w.font.Reset();
  int dpi = 96;
  BYTE charset = ANSI_CHARSET;
  {
    WindowDC screen(nullptr);
    if (screen.dc()) {
      dpi = GetDeviceCaps(screen.dc(), LOGPIXELSY);
      LOGFONTA wanted = {};
      wanted.lfCharSet = DEFAULT_CHARSET;
      lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
      EnumFontFamiliesExA(screen.dc(), &wanted, FirstFamilyCharset,
                          reinterpret_cast<LPARAM>(&charset), 0);
    }
  }
  w.font.Reset(CreateFontA(-(pointSize * dpi / 72), 0, 0, 0, weight, italic ? TRUE : FALSE,
                           underline ? TRUE : FALSE, FALSE, charset, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           face));
  SendMessageA(w.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(w.font.Get()), 0);
  return w.font.Get();
}

void OnEdmSetFont(EdmWindow& w, HFONT font) {
  // A null font or either of the two stock fonts leaves the metrics unchanged.
  if (!font || font == GetStockObject(DEFAULT_GUI_FONT) || font == GetStockObject(DEVICE_DEFAULT_FONT))
    return;
  TEXTMETRICA tm = {};
  {
    WindowDC dc(w.hwnd);
    if (!dc.dc()) return;
    SelectedObject useFont(dc.dc(), font);
    // The font is only measured here. SelectedObject is declared after the DC, so it goes out of
    // scope before the DC is released.
    if (!GetTextMetricsA(dc.dc(), &tm)) return;
  }
  edmSetMetrics(w.st, tm.tmAveCharWidth, tm.tmHeight);
  RECT client = {};
  GetClientRect(w.hwnd, &client);
  // A synthetic WM_SIZE at the current client size makes OnEdmSize lay out again with the new cell
  // size.
  SendMessageA(w.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void OnEdmSize(EdmWindow& w, WPARAM kind, LPARAM size) {
  if (kind == SIZE_MINIMIZED) return;
  // When edmLayout returns false, the scroll bars, back buffer and screen are left alone.
  if (!edmLayout(w.st, LOWORD(size), HIWORD(size), GetSystemMetrics(SM_CXVSCROLL))) return;
  w.UpdateScrollBars();
  w.backBuffer.Reset();
  w.Repaint(true);
}

void OnEdmFocus(EdmWindow& w, bool gained) {
  EdmState& st = w.st;
  // On gaining focus, the view first follows the caret horizontally. A caret is created only for
  // editable text and only if none is held yet. It is then placed, the scroll bars are refreshed,
  // and the parent is notified.
  if (gained) {
    edmFollowCaretHorizontally(st);
    if (st.readOnly == 0 && !w.caretCreated) CreateCaretNow(w);
    w.PlaceCaret();
    w.UpdateScrollBars();
    w.NotifyUpdate(1);
    NotifyEdmParent(w, NM_SETFOCUS);
  } else {
    // On losing focus, the parent is told before the caret is destroyed.
    NotifyEdmParent(w, NM_KILLFOCUS);
    DestroyCaretNow(w);
  }
}

void OnEdmVScroll(EdmWindow& w, WPARAM request) {
  const int code = LOWORD(request);
  int trackPos = 0;
  // Only SB_THUMBTRACK needs the live thumb position. It is read through GetScrollInfo because the
  // WPARAM's high word carries just 16 bits.
  if (code == SB_THUMBTRACK) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(w.hwnd, SB_VERT, &info);
    trackPos = info.nTrackPos;
  }
  // Any request edmVScroll rejects hides the tip. The tip is shown only for an accepted
  // thumb-track request while showLineTip is set.
  if (!edmVScroll(w.st, code, trackPos)) {
    HideLineTip(w);
    return;
  }
  if (code == SB_THUMBTRACK && w.showLineTip) ShowLineTip(w);
}

void OnEdmHScroll(EdmWindow& w, WPARAM request) {
  edmHScroll(w.st, LOWORD(request), static_cast<short>(HIWORD(request)));
}

void OnEdmMouseWheel(EdmWindow& w, WPARAM wParam) {
  // The high word is the signed wheel delta, for example -120 for one notch toward the user. A
  // held middle button is passed as a flag.
  edmMouseWheel(w.st, static_cast<short>(HIWORD(wParam)), (LOWORD(wParam) & MK_MBUTTON) != 0);
}

void ApplyEdmReadOnly(EdmWindow& w, int flag) {
  // Read-only drops the caret and shows the arrow where the I-beam would be. Becoming editable
  // creates a caret only when this control has the focus.
  w.st.readOnly = flag;
  if (flag) {
    DestroyCaretNow(w);
    w.hcurIBeam = LoadCursorA(nullptr, IDC_ARROW);
  } else {
    w.hcurIBeam = LoadCursorA(nullptr, IDC_IBEAM);
    if (GetFocus() == w.hwnd && !w.caretCreated) CreateCaretNow(w);
  }
}

}  // namespace sorvane

// The editor's class, creation function, window procedure and life cycle, its system services
// for the engine (clipboard, keys, caret, scroll bars, notifications) and the functions hosts
// call on a control directly.
#include <windows.h>

#include <memory>
#include <new>

#include "controls/child_control_win.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/edm32edit.h"
#include "controls/edit/edm32edit_state_win.h"
#include "controls/edit/edm32edit_wide_win.h"
#include "controls/edit/find_replace.h"
#include "controls/edit/highlight.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

HCURSOR SystemCursor(LPCSTR id) { return LoadCursorA(nullptr, id); }

HCURSOR ModuleCursor(HINSTANCE instance, const char* name) {
  HCURSOR cursor = LoadCursorA(instance, name);
  if (!cursor) cursor = LoadCursorA(GetModuleHandleA(nullptr), name);
  return cursor ? cursor : SystemCursor(IDC_ARROW);
}

// The record of WINDOW when it is an editor of this program; null otherwise.
EdmWindow* EditorOf(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, kEdm32editClassName) != 0) return nullptr;
  return EdmWindowFrom(window);
}

// A movable shared block of BYTES and a terminator of UNIT bytes; null when out of memory.
HGLOBAL ClipboardBlock(const void* data, size_t bytes, size_t unit) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes + unit);
  if (!block) return nullptr;
  char* p = static_cast<char*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  CopyMemory(p, data, bytes);
  ZeroMemory(p + bytes, unit);
  GlobalUnlock(block);
  return block;
}

// CF_TEXT (ANSI) and, when WIDE is not empty, CF_UNICODETEXT; false when nothing could be put.
bool PutTextOnClipboard(const std::string& ansi, const std::wstring& wide) {
  HGLOBAL ansiBlock = ClipboardBlock(ansi.data(), ansi.size(), 1);
  HGLOBAL wideBlock =
      wide.empty() ? nullptr : ClipboardBlock(wide.data(), wide.size() * sizeof(wchar_t), sizeof(wchar_t));
  if (!ansiBlock || (!wide.empty() && !wideBlock) || !OpenClipboard(nullptr)) {
    if (ansiBlock) GlobalFree(ansiBlock);
    if (wideBlock) GlobalFree(wideBlock);
    return false;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, ansiBlock)) GlobalFree(ansiBlock);
  if (wideBlock && !SetClipboardData(CF_UNICODETEXT, wideBlock)) GlobalFree(wideBlock);
  CloseClipboard();
  return true;
}

// The clipboard's text as UTF-8: CF_UNICODETEXT, else CF_TEXT read in the ANSI code page.
std::string ClipboardUtf8Text() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      const SIZE_T size = GlobalSize(data) / sizeof(wchar_t);
      SIZE_T n = 0;
      while (n < size && p[n] != L'\0') ++n;
      text = Utf8FromWide(p, n);
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }
  CloseClipboard();
  const std::wstring wide = WideFromCodePage(CP_ACP, edmClipboardGetText());
  return Utf8FromWide(wide.data(), wide.size());
}

LRESULT OnCreate(HWND edit) {
  AttachWindowState(edit, std::make_unique<EdmWindow>(edit));
  return 0;
}

// EN_ERRSPACE, as a standard edit control reports running out of memory; also while the
// control is being made and has no record yet.
void NotifyOutOfMemory(HWND edit) {
  if (EdmWindow* w = EdmWindowFrom(edit)) {
    w->NotifyOutOfMemory();
    return;
  }
  SendMessageA(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_ERRSPACE),
               reinterpret_cast<LPARAM>(edit));
}

LRESULT OnCtlColorStatic(HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_INFOBK));
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
}

void OnSysColorChange(EdmWindow& w) { w.marginBrush = MakeEdmMarginBrush(); }

// WM_UNICHAR: a whole character (a code point, never converted between the ANSI and the
// Unicode forms of a message) from a host whose procedure in front of the control's own
// keeps the window Unicode while the control's procedure stays ANSI. It is typed as WM_CHAR:
// whole in UTF-8 mode, in the ANSI code page ("?" when it has none) otherwise.
LRESULT OnUniChar(EdmWindow& w, WPARAM wParam, LPARAM lParam) {
  if (wParam == UNICODE_NOCHAR) return TRUE;  // yes, the control takes WM_UNICHAR
  if (wParam > 0x10FFFF || (wParam >= 0xD800 && wParam <= 0xDFFF)) return FALSE;
  if (!w.st.utf8Mode) {
    if (wParam > 0xFFFF) {
      wParam = '?';
    } else {
      const wchar_t unit = static_cast<wchar_t>(wParam);
      const std::string ansi = AnsiFromWide(std::wstring_view(&unit, 1));
      wParam = ansi.size() == 1 ? static_cast<unsigned char>(ansi[0]) : '?';
    }
  }
  OnEdmKey(w, WM_CHAR, wParam, lParam);
  return FALSE;
}

// DEFPROC: the default processing that matches the procedure's character set.
LRESULT Dispatch(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC defProc) {
  if (message == WM_CREATE) return OnCreate(edit);
  EdmWindow* w = EdmWindowFrom(edit);
  if (!w) return defProc(edit, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: DetachWindowState<EdmWindow>(edit); return 0;
    case WM_SETFONT: OnEdmSetFont(*w, reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font.Get());
    case WM_SIZE: OnEdmSize(*w, wParam, lParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnEdmFocus(*w, message == WM_SETFOCUS); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_GETDLGCODE: return OnEdmKey(*w, message, wParam, lParam);
    case WM_UNICHAR: return OnUniChar(*w, wParam, lParam);
    case WM_VSCROLL: OnEdmVScroll(*w, wParam); return 0;
    case WM_HSCROLL: OnEdmHScroll(*w, wParam); return 0;
    case WM_MOUSEWHEEL: OnEdmMouseWheel(*w, wParam); return 0;
    case WM_LBUTTONDOWN: OnEdmLButtonDown(*w, lParam); return 0;
    case WM_LBUTTONDBLCLK: OnEdmLButtonDblClk(*w, lParam); return 0;
    case WM_MOUSEMOVE: OnEdmMouseMove(*w, wParam, lParam); return 0;
    case WM_LBUTTONUP: OnEdmLButtonUp(*w); return 0;
    case WM_RBUTTONDOWN:
      StopEdmAutoScroll(*w);
      NotifyEdmParent(*w, NM_RCLICK);
      return 0;
    case WM_RBUTTONDBLCLK: NotifyEdmParent(*w, NM_RDBLCLK); return 0;
    case WM_CONTEXTMENU: return OnEdmContextMenu(*w, wParam, lParam);
    case WM_TIMER: OnEdmTimer(*w, wParam); return 0;
    case WM_PAINT: OnEdmPaint(*w); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SYSCOLORCHANGE: OnSysColorChange(*w); return 0;
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND: return SendMessageA(w->hwndParent, message, wParam, lParam);
    default: break;
  }
  bool handled = true;
  LRESULT result = OnEdmHostMessage(*w, message, wParam, lParam, handled);
  return handled ? result : defProc(edit, message, wParam, lParam);
}

LRESULT GuardedDispatch(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC defProc) {
  // An editor whose record could not be made is not created.
  return GuardedCall<LRESULT>("editor", message == WM_CREATE ? -1 : 0, [&]() -> LRESULT {
    try {
      return Dispatch(edit, message, wParam, lParam, defProc);
    } catch (const std::bad_alloc&) {
      NotifyOutOfMemory(edit);
      throw;  // and the edge records it
    }
  });
}

LRESULT CALLBACK Edm32editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam >= 0x80) {
    // An ANSI character for UTF-8 text (a host that sent it, or a subclassed control that
    // stayed ANSI): read in the ANSI code page.
    EdmWindow* w = EdmWindowFrom(edit);
    if (w && w->st.utf8Mode) {
      const char byte = static_cast<char>(wParam);
      const std::wstring wide = WideFromCodePage(CP_ACP, std::string_view(&byte, 1));
      if (wide.size() == 1) wParam = wide[0];
    }
  }
  return GuardedDispatch(edit, message, wParam, lParam, DefWindowProcA);
}

// The procedure of a control in UTF-8 mode: a Unicode window, so that typed characters outside
// the ANSI code page arrive whole. Characters beyond U+FFFF come as two surrogates.
LRESULT CALLBACK Edm32editProcW(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    EdmWindow* w = EdmWindowFrom(edit);
    if (w) {
      const wchar_t unit = static_cast<wchar_t>(wParam);
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        w->pendingSurrogate = unit;
        return 0;
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!w->pendingSurrogate) return 0;
        wParam = SurrogatePairCharacter(w->pendingSurrogate, unit);
      }
      w->pendingSurrogate = 0;
    }
  }
  return GuardedDispatch(edit, message, wParam, lParam, DefWindowProcW);
}

}  // namespace

void SetEdmUtf8Mode(EdmWindow& w, bool on) {
  EdmState& st = w.st;
  st.utf8Mode = on ? 1 : 0;
  w.pendingSurrogate = 0;
  // Swapped only while the control's own procedure is in front: a host's subclass stays.
  if (on && !IsWindowUnicode(w.hwnd) &&
      GetWindowLongPtrA(w.hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(Edm32editProc))
    SetWindowLongPtrW(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Edm32editProcW));
  else if (!on && IsWindowUnicode(w.hwnd) &&
           GetWindowLongPtrW(w.hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(Edm32editProcW))
    SetWindowLongPtrA(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Edm32editProc));
  edmKeepCaretInside(st);
  if (st.highlight.set) edmSetHighlightRange(st, st.highlight.rangeBegin, st.highlight.rangeEnd);
  st.paintHint = kPaintAll;
  edmRefresh(st, false);
}

EdmWindow::EdmWindow(HWND window)
    : hwnd(window),
      ctrlId(GetDlgCtrlID(window)),
      hInstance(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE))),
      hwndParent(GetParent(window)),
      hcurArrow(SystemCursor(IDC_ARROW)),
      hcurMargin(ModuleCursor(hInstance, "CursorRight")),
      hcurIBeam(SystemCursor(IDC_IBEAM)),
      hcurDrag(ModuleCursor(hInstance, "CursorDrag")),
      colorBack(GetSysColor(COLOR_WINDOW)),
      colorTextBack(GetSysColor(COLOR_WINDOW)),
      colorText(GetSysColor(COLOR_WINDOWTEXT)),
      colorGrid(GetSysColor(COLOR_BTNFACE)),
      colorHighlight(kEdmDefaultHighlightColor),
      bookmarkBrush(CreateSolidBrush(RGB(255, 0, 0))),
      marginBrush(MakeEdmMarginBrush()) {
  st.scrollLockMode = GetKeyState(VK_SCROLL) & 1;
}

EdmWindow::~EdmWindow() = default;

bool EdmWindow::HasCaret() const { return caretCreated; }

void EdmWindow::Beep() { MessageBeep(0xFFFFFFFF); }
std::string EdmWindow::ClipboardGetText() {
  return st.utf8Mode ? ClipboardUtf8Text() : edmClipboardGetText();
}

bool EdmWindow::ClipboardSetText(const std::string& text) {
  if (!st.utf8Mode) return edmClipboardSetText(text);
  if (text.empty()) return false;
  // CF_TEXT as Windows would make it from the Unicode text, for programs that read only ANSI.
  const std::wstring wide = WideFromUtf8(text);
  return PutTextOnClipboard(AnsiFromWide(wide), wide);
}

void EdmWindow::OemToAnsi(std::string& text) {
  if (!text.empty()) OemToCharBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
}

void EdmWindow::AnsiToOem(std::string& text) {
  if (!text.empty()) CharToOemBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
}

bool EdmWindow::IsAlphaNumeric(unsigned char c) {
  return IsCharAlphaNumericA(static_cast<CHAR>(c)) != FALSE;
}

bool EdmWindow::ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
bool EdmWindow::CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }
bool EdmWindow::ScrollLockOn() { return (GetKeyState(VK_SCROLL) & 1) != 0; }

void EdmWindow::Repaint(bool now) {
  InvalidateRect(hwnd, nullptr, FALSE);
  if (now) UpdateWindow(hwnd);
}

void EdmWindow::MakeCaret() {
  caretWidth = st.overwriteMode ? st.charWidth * edmCaretCells(st) : 2;
  CreateCaret(hwnd, nullptr, caretWidth, st.lineHeight);
}

void EdmWindow::PlaceCaret() {
  if (!caretCreated) return;
  // The overwrite caret covers the character it stands on: moved onto one of another width,
  // it is made again.
  if (st.overwriteMode && caretWidth != st.charWidth * edmCaretCells(st)) {
    RecreateCaret();
    return;
  }
  SetCaretPos(st.textOriginX + st.charWidth * edmCaretCell(st),
              st.lineHeight * (st.caretLine - st.topLine));
}

void EdmWindow::RecreateCaret() {
  if (!caretCreated) return;
  DestroyCaret();
  MakeCaret();
  PlaceCaret();
  ShowCaret(hwnd);
}

void EdmWindow::RestoreTextCursor() {
  if (GetCursor() != hcurIBeam) SetCursor(hcurIBeam);
}

void EdmWindow::UpdateScrollBars() {
  SCROLLINFO h = {};
  h.cbSize = sizeof h;
  h.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  h.nMax = st.hScrollMax;
  h.nPage = static_cast<UINT>(edmHorizontalPage(st));
  h.nPos = st.hScroll;
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  SCROLLINFO v = {};
  v.cbSize = sizeof v;
  v.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  v.nMax = st.lastLine > 0 ? st.lastLine : 0;
  v.nPage = static_cast<UINT>(st.visibleLines > 0 ? st.visibleLines : 0);
  v.nPos = st.topLine;
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
}

void EdmWindow::TakeFocus() { SetFocus(hwnd); }

void EdmWindow::NotifyUpdate(int lParam) { SendMessageA(hwndParent, EDMN_UPDATE, 0, lParam); }

void EdmWindow::NotifyEscape() {
  SendMessageA(hwndParent, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(hwnd));
}

void EdmWindow::NotifyOutOfMemory() {
  SendMessageA(hwndParent, WM_COMMAND, MAKEWPARAM(ctrlId, EN_ERRSPACE),
               reinterpret_cast<LPARAM>(hwnd));
}

EdmWindow* EdmWindowFrom(HWND edit) {
  return reinterpret_cast<EdmWindow*>(GetWindowLongPtrA(edit, 0));
}

void NotifyEdmParent(EdmWindow& w, int code) {
  NMHDR header = {};
  header.hwndFrom = w.hwnd;
  header.idFrom = static_cast<UINT_PTR>(w.ctrlId);
  header.code = static_cast<UINT>(code);
  SendMessageA(w.hwndParent, WM_NOTIFY, static_cast<WPARAM>(w.ctrlId),
               reinterpret_cast<LPARAM>(&header));
}

HFONT edmSetFont(HWND edit, const char* face, int pointSize, int weight, BOOL italic,
                 BOOL underline) {
  EdmWindow* w = EditorOf(edit);
  if (!w) return nullptr;
  if (!face || !*face) return w->font.Get();
  return SetEdmFont(*w, face, pointSize, weight, italic, underline);
}

void edmTxtSet(HWND edit, const std::string& text) {
  if (EdmWindow* w = EditorOf(edit)) edmTxtSet(w->st, text);
}

int32_t edmTxtFind(HWND edit, const std::string& text, BOOL backward, BOOL matchCase,
                   BOOL wholeWord, BOOL scrollToMatch) {
  EdmWindow* w = EditorOf(edit);
  return w ? edmTxtFind(w->st, text, backward != FALSE, matchCase != FALSE, wholeWord != FALSE,
                        scrollToMatch != FALSE)
           : 0;
}

int32_t edmTxtReplaceAll(HWND edit, const std::string& findText, const std::string& replaceText,
                         BOOL matchCase, BOOL wholeWord, const BOOL& stopAfterCount) {
  EdmWindow* w = EditorOf(edit);
  if (!w) return 0;
  const bool stop = stopAfterCount != FALSE;
  return edmTxtReplaceAll(w->st, findText, replaceText, matchCase != FALSE, wholeWord != FALSE,
                          stop);
}

std::string edmUndoCaption(HWND edit, BOOL forUndo) {
  EdmWindow* w = EditorOf(edit);
  return w ? edmUndoCaption(w->st, forUndo != FALSE) : std::string();
}

void edmBookmarkReplyLines(HWND edit) {
  if (EdmWindow* w = EditorOf(edit)) edmBookmarkReplyLines(w->st);
}

std::string edmTxtGet(HWND edit, BOOL selectionOnly) {
  EdmWindow* w = EditorOf(edit);
  return w ? edmTxtGet(w->st, selectionOnly != FALSE) : std::string();
}

std::string edmClipboardGetText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      // Never past the block, even when its NUL is missing.
      const SIZE_T size = GlobalSize(data);
      SIZE_T n = 0;
      while (n < size && p[n] != '\0') ++n;
      text.assign(p, n);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool edmClipboardSetText(const std::string& text) {
  if (text.empty()) return false;
  // The program's texts are Windows-1252; programs that read Unicode get the same characters.
  return PutTextOnClipboard(text, WideFromCodePage(1252, text));
}

void PaintEdm32edit(HWND edit, HDC target) {
  EdmWindow* w = EditorOf(edit);
  if (!w || !target) return;
  RECT client = {};
  GetClientRect(edit, &client);
  PaintEdmInto(*w, target, client);
}

}  // namespace sorvane

ATOM WINAPI sorvane::InitEDM32EDITClass() {
  HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExA(module, kEdm32editClassName, &wc)) return 0;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = Edm32editProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = sizeof(EdmWindow*);
  wc.hInstance = module;
  wc.lpszClassName = kEdm32editClassName;
  return RegisterClassExA(&wc);
}

HWND WINAPI sorvane::CreateEdm32edit(HWND parent, int id, int x, int y, int width, int height,
                                      DWORD style, DWORD exStyle, BOOL useDialogUnits) {
  InitEDM32EDITClass();
  HWND edit = CreateChildControl(kEdm32editClassName, parent, id, "", x, y, width, height, style,
                                 exStyle, useDialogUnits);
  if (edit) edmSetFont(edit, "Fixedsys", 9, 0, FALSE, FALSE);
  return edit;
}

const char* WINAPI sorvane::edmTxtGetLine(HWND edit, int line) {
  EdmWindow* w = EditorOf(edit);
  if (!w) return "";
  w->lineCopy = edmTxtGetLine(w->st, line);
  return w->lineCopy.c_str();
}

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
#include "controls/edit/find_replace.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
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

LRESULT Dispatch(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(edit);
  EdmWindow* w = EdmWindowFrom(edit);
  if (!w) return DefWindowProcA(edit, message, wParam, lParam);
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
  return handled ? result : DefWindowProcA(edit, message, wParam, lParam);
}

LRESULT CALLBACK Edm32editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // An editor whose record could not be made is not created.
  return GuardedCall<LRESULT>("editor", message == WM_CREATE ? -1 : 0, [&]() -> LRESULT {
    try {
      return Dispatch(edit, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
      NotifyOutOfMemory(edit);
      throw;  // and the edge records it
    }
  });
}

}  // namespace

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
std::string EdmWindow::ClipboardGetText() { return edmClipboardGetText(); }
bool EdmWindow::ClipboardSetText(const std::string& text) { return edmClipboardSetText(text); }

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

void EdmWindow::PlaceCaret() {
  if (!caretCreated) return;
  SetCaretPos(st.textOriginX + st.charWidth * st.caretCol,
              st.lineHeight * (st.caretLine - st.topLine));
}

void EdmWindow::RecreateCaret() {
  if (!caretCreated) return;
  DestroyCaret();
  CreateCaret(hwnd, nullptr, st.overwriteMode ? st.charWidth : 2, st.lineHeight);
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
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
  if (!block) return false;
  char* p = static_cast<char*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return false;
  }
  CopyMemory(p, text.data(), text.size());
  p[text.size()] = '\0';
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
  return true;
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

// The editor window's record: the engine's EdmState plus what only the window holds (handles,
// colours, brushes, cursors, the back buffer, the line tip), and the handlers the window
// procedure calls, one group per file.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "controls/edit/edit_state.h"
#include "ui/gdi.h"

namespace sorvane {

struct EdmWindow final : EdmHost {
  explicit EdmWindow(HWND window);
  ~EdmWindow() override;
  EdmWindow(const EdmWindow&) = delete;
  EdmWindow& operator=(const EdmWindow&) = delete;

  EdmState st{this};

  HWND hwnd;
  int ctrlId;
  HINSTANCE hInstance;
  HWND hwndParent;
  BackBuffer backBuffer;  // rows are drawn here, then copied to the screen in one block
  LPARAM userData = 0;
  HCURSOR hcurArrow, hcurMargin, hcurIBeam, hcurDrag;
  int dragDropEnabled = 0;
  int wordDrag = 0;
  int quoteMode = 0;
  int showMarks = 0;
  int showLineTip = 1;
  char lineTipLabel[10] = "Line";
  HWND hwndLineTip = nullptr;
  bool textDragMoved = false;  // the mouse moved while selected text was held
  bool caretCreated = false;  // the control holds the thread's caret
  int caretWidth = 0;         // of the caret it holds
  wchar_t pendingSurrogate = 0;  // the first half of a typed character beyond U+FFFF

  COLORREF colorBack, colorTextBack, colorText;
  COLORREF colorAsm = RGB(255, 0, 0);
  COLORREF colorKeyword = RGB(0, 0, 255);
  COLORREF colorMeta = RGB(192, 0, 128);
  COLORREF colorComment = RGB(0, 128, 0);
  COLORREF colorString = RGB(255, 0, 0);
  COLORREF colorGrid;
  COLORREF colorHighlight;
  Font font;  // made by edmSetFont; a host's WM_SETFONT only measures its font
  Brush bookmarkBrush;
  Brush marginBrush;

  std::string lineCopy;  // what the exported line getter handed out last

  bool HasCaret() const;
  // Creates the thread's caret for this control: a bar, or in overwrite mode the cells of the
  // character it stands on (two for a wide one).
  void MakeCaret();

  // EdmHost.
  void Beep() override;
  std::string ClipboardGetText() override;
  bool ClipboardSetText(const std::string& text) override;
  void OemToAnsi(std::string& text) override;
  void AnsiToOem(std::string& text) override;
  bool IsAlphaNumeric(unsigned char c) override;
  bool ShiftHeld() override;
  bool CtrlHeld() override;
  bool ScrollLockOn() override;
  void Repaint(bool now) override;
  void PlaceCaret() override;
  void RecreateCaret() override;
  void RestoreTextCursor() override;
  void UpdateScrollBars() override;
  void TakeFocus() override;
  void NotifyUpdate(int lParam) override;
  void NotifyEscape() override;
  void NotifyOutOfMemory() override;
};

EdmWindow* EdmWindowFrom(HWND edit);

// WM_NOTIFY with an NMHDR of the control and CODE.
void NotifyEdmParent(EdmWindow& w, int code);

// Messages of the host interface (WM_USER + n, the standard edit messages); false in
// `handled` for the values the control does not know.
LRESULT OnEdmHostMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

// EDM_SETUTF8MODE: the text's encoding, and the window procedure that receives typing.
void SetEdmUtf8Mode(EdmWindow& w, bool on);

// Paint: the back buffer, the margin brush.
void OnEdmPaint(EdmWindow& w);
void PaintEdmInto(EdmWindow& w, HDC target, const RECT& paintArea);
Brush MakeEdmMarginBrush();

// View: font and metrics, layout, focus and caret, scroll bars, the line tip.
void OnEdmSetFont(EdmWindow& w, HFONT font);
void OnEdmSize(EdmWindow& w, WPARAM kind, LPARAM size);
void OnEdmFocus(EdmWindow& w, bool gained);
void OnEdmVScroll(EdmWindow& w, WPARAM request);
void OnEdmHScroll(EdmWindow& w, WPARAM request);
void OnEdmMouseWheel(EdmWindow& w, WPARAM wParam);
void ApplyEdmReadOnly(EdmWindow& w, int flag);
HFONT SetEdmFont(EdmWindow& w, const char* face, int pointSize, int weight, BOOL italic,
                 BOOL underline);

// Input: keys, mouse, timers, clipboard.
LRESULT OnEdmKey(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam);
void OnEdmLButtonDown(EdmWindow& w, LPARAM position);
void OnEdmLButtonDblClk(EdmWindow& w, LPARAM position);
void OnEdmMouseMove(EdmWindow& w, WPARAM keys, LPARAM position);
void OnEdmLButtonUp(EdmWindow& w);
void OnEdmTimer(EdmWindow& w, WPARAM id);
void StopEdmAutoScroll(EdmWindow& w);
LRESULT OnEdmContextMenu(EdmWindow& w, WPARAM wParam, LPARAM lParam);

}  // namespace sorvane

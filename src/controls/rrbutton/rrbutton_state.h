// The rounded button's per-window record and the handlers its window procedure calls.
#pragma once

#include <windows.h>

#include "ui/gdi.h"

namespace sorvane {

constexpr int kImageNameSize = 40;

// Made on WM_CREATE and deleted on WM_DESTROY; its address is in the window's extra bytes.
// Value-initialized, so every plain field starts at zero.
struct RRButtonState {
  HWND self;
  int id;
  HMODULE imageModule;
  HWND parent;
  Brush faceBrush;
  HFONT font;  // the host's: never deleted here
  Region region;  // the rounded shape: clips the paint and takes the clicks
  int hoverTimer;
  int cornerDiameter;
  HCURSOR hoverCursor;
  COLORREF faceColor;
  int textBkMode;
  COLORREF textBkColor;
  COLORREF textColor;
  COLORREF pressedTextColor;
  COLORREF hotTextColor;
  int etchedText;
  int border;
  int focusable;
  int state;        // 0 normal, 1 hot, 2 pressed
  int pressSource;  // 0 none, 1 left mouse button, 2 Space key
  int fixedState;   // 0 interactive, 1 flat, 2 raised, 3 pressed
  HANDLE image;        // shown: ownImage's, or the one a host handed over with BM_SETIMAGE
  LoadedImage ownImage;  // what RRB_SETIMAGE loaded; a host's image is the host's to delete
  LoadedImage hotImage;
  LoadedImage pressedImage;
  LoadedImage disabledImage;
  int imageType;
  int imageX, imageY;
  int imageWidth, imageHeight;
  int imagePlacement;
  int imageNoShift;
  int imageMarginLeft, imageMarginTop, imageMarginRight, imageMarginBottom;
  UINT textFormat;
  int textMarginLeft, textMarginTop, textMarginRight, textMarginBottom;
  Palette palette;
  COLORREF paletteColors[4];
  COLORREF lastSystemFace;
  char imageName[kImageNameSize];
};

constexpr int kStateNormal = 0;
constexpr int kStateHot = 1;
constexpr int kStatePressed = 2;
constexpr int kPressNone = 0;
constexpr int kPressMouse = 1;
constexpr int kPressSpace = 2;

RRButtonState* RRButtonFrom(HWND window);

// Invalidates the whole button and repaints it at once.
void RedrawRRButton(RRButtonState* s);
// Whether the cursor is on the rounded shape (not merely in the window's rectangle).
bool IsCursorOnButton(const RRButtonState* s);
// A display-only panel or label: fixed look, never takes the focus.
bool IsDisplayOnly(const RRButtonState* s);
// Follows a changed system face colour and rebuilds the face brush (and palette).
void RefreshRRButtonColors(RRButtonState* s);
// Replaces the shape region with a rounded rectangle from (left, top) to (right, bottom) and
// fills the client area on screen with the system face colour.
void ReshapeRRButton(RRButtonState* s, int left, int top, int right, int bottom);
// Sends BN_CLICKED to the parent. The parent may destroy the button meanwhile: returns the
// state again, or null when the button is gone.
RRButtonState* SendRRButtonClick(HWND button);

LRESULT OnRRButtonCreate(HWND window, const CREATESTRUCTA* cs);
LRESULT OnRRButtonDestroy(HWND window);
LRESULT OnRRButtonPaint(HWND window);
LRESULT OnRRButtonSize(RRButtonState* s);
LRESULT OnRRButtonSetFont(RRButtonState* s, WPARAM wParam, LPARAM lParam);
LRESULT OnRRButtonSetImageHandle(RRButtonState* s, WPARAM wParam, LPARAM lParam);
// RRB_ setters and getters; handled reports whether MSG was one of them.
LRESULT OnRRButtonOwnMessage(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam,
                             bool& handled);
LRESULT OnRRButtonMouse(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRRButtonTimer(RRButtonState* s);
LRESULT OnRRButtonKey(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRRButtonGetDlgCode(RRButtonState* s, WPARAM wParam, LPARAM lParam);
LRESULT OnRRButtonFocus(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRRButtonSysColorChange(RRButtonState* s, WPARAM wParam, LPARAM lParam);

}  // namespace sorvane

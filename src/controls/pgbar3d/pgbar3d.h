// The 3D progress bar "PGBAR3D": its messages and creation functions.
#pragma once

#include <windows.h>

#include "controls/exported.h"

namespace sorvane {

// Redraw flag: lParam non-zero repaints at once. Rebuild flag: lParam non-zero rebuilds the
// shaded bar image and repaints at once.
constexpr UINT PGB_SETRANGE = WM_USER + 100;
constexpr UINT PGB_STEPIT = WM_USER + 103;
constexpr UINT PGB_STEPBACK = WM_USER + 104;
constexpr UINT PGB_SETPOS = WM_USER + 105;  // redraw flag
constexpr UINT PGB_BUILDBAR = WM_USER + 109;  // redraw flag
constexpr UINT PGB_REDRAW = WM_USER + 110;
constexpr UINT PGB_GETRANGE = WM_USER + 120;
constexpr UINT PGB_GETPOS = WM_USER + 121;
constexpr UINT PGB_GETTEXTMODE = WM_USER + 122;
constexpr UINT PGB_GETTEXTFORMAT = WM_USER + 123;
constexpr UINT PGB_GETBARTEXTCOLOR = WM_USER + 124;
constexpr UINT PGB_GETBKTEXTCOLOR = WM_USER + 125;
constexpr UINT PGB_GETBKCOLOR = WM_USER + 126;
constexpr UINT PGB_GETBARCOLOR = WM_USER + 127;
constexpr UINT PGB_GETDIRECTION = WM_USER + 128;
constexpr UINT PGB_GETORIENTATION = WM_USER + 129;
constexpr UINT PGB_GETTEXTANGLE = WM_USER + 130;
constexpr UINT PGB_SETTEXTMODE = WM_USER + 150;  // the mode travels in lParam
constexpr UINT PGB_SETBARTEXT = WM_USER + 151;   // redraw flag
constexpr UINT PGB_SETBKTEXT = WM_USER + 152;    // redraw flag
constexpr UINT PGB_SETTEXTFORMAT = WM_USER + 153;
constexpr UINT PGB_SETBARTEXTCOLOR = WM_USER + 154;
constexpr UINT PGB_SETBKTEXTCOLOR = WM_USER + 155;
constexpr UINT PGB_SETBKCOLOR = WM_USER + 156;      // rebuild flag
constexpr UINT PGB_SETBARCOLOR = WM_USER + 157;     // rebuild flag
constexpr UINT PGB_SETDIRECTION = WM_USER + 159;    // rebuild flag
constexpr UINT PGB_SETORIENTATION = WM_USER + 160;  // rebuild flag
constexpr UINT PGB_SETTEXTANGLE = WM_USER + 161;    // rebuild flag

// Composes the bar as it looks now and copies it into DC at (0, 0). WM_PAINT draws through
// it; tests draw into memory DCs with it.
void DrawPGBar3D(HWND bar, HDC dc);

}  // namespace sorvane

// Registers the "PGBAR3D" class; a repeated registration fails harmlessly (returns 0).
SORVANE_EXPORT ATOM WINAPI InitPGBar3DClass();

// Creates a progress bar; with useDialogUnits non-zero the position and size are dialog units
// of the parent dialog. The text is kept as the window text and never drawn. 0 on failure.
SORVANE_EXPORT HWND WINAPI CreatePGBar3D(HWND parent, int id, const char* text, int x, int y,
                                         int width, int height, DWORD style, DWORD exStyle,
                                         BOOL useDialogUnits);

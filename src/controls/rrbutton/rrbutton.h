// The rounded button "RRBUTTON": its messages, notifications and creation functions.
#pragma once

#include <windows.h>

#include "controls/exported.h"

namespace sorvane {

// Setters take the value in wParam and repaint at once when lParam is non-zero.
constexpr UINT RRB_SETROUND = WM_USER + 1;
constexpr UINT RRB_SETFACECOLOR = WM_USER + 2;
constexpr UINT RRB_SETTEXTBKMODE = WM_USER + 4;
constexpr UINT RRB_SETTEXTBKCOLOR = WM_USER + 5;
constexpr UINT RRB_SETTEXTCOLOR = WM_USER + 6;
constexpr UINT RRB_SETPRESSEDTEXTCOLOR = WM_USER + 7;
constexpr UINT RRB_SETHOTTEXTCOLOR = WM_USER + 8;
constexpr UINT RRB_SETETCHEDTEXT = WM_USER + 9;
constexpr UINT RRB_SETBORDER = WM_USER + 10;
constexpr UINT RRB_SETFIXEDSTATE = WM_USER + 11;
constexpr UINT RRB_SETHOVERCURSOR = WM_USER + 12;
constexpr UINT RRB_SETFOCUSABLE = WM_USER + 13;
constexpr UINT RRB_REDRAW = WM_USER + 14;
constexpr UINT RRB_SETTEXTFORMAT = WM_USER + 20;
constexpr UINT RRB_SETTEXTMARGINLEFT = WM_USER + 23;
constexpr UINT RRB_SETTEXTMARGINTOP = WM_USER + 24;
constexpr UINT RRB_SETTEXTMARGINRIGHT = WM_USER + 25;
constexpr UINT RRB_SETTEXTMARGINBOTTOM = WM_USER + 26;
constexpr UINT RRB_SETIMAGEPOS = WM_USER + 40;
constexpr UINT RRB_SETIMAGESIZE = WM_USER + 41;
constexpr UINT RRB_SETIMAGENOSHIFT = WM_USER + 42;
constexpr UINT RRB_SETIMAGEMARGINLEFT = WM_USER + 43;
constexpr UINT RRB_SETIMAGEMARGINTOP = WM_USER + 44;
constexpr UINT RRB_SETIMAGEMARGINRIGHT = WM_USER + 45;
constexpr UINT RRB_SETIMAGEMARGINBOTTOM = WM_USER + 46;
constexpr UINT RRB_SETIMAGE = WM_USER + 47;
constexpr UINT RRB_SETHOTIMAGE = WM_USER + 48;
constexpr UINT RRB_SETPRESSEDIMAGE = WM_USER + 49;
constexpr UINT RRB_SETDISABLEDIMAGE = WM_USER + 50;

// Getters return the value.
constexpr UINT RRB_GETROUND = WM_USER + 101;
constexpr UINT RRB_GETFACECOLOR = WM_USER + 102;
constexpr UINT RRB_GETFACEBRUSH = WM_USER + 103;
constexpr UINT RRB_GETTEXTBKMODE = WM_USER + 104;
constexpr UINT RRB_GETTEXTBKCOLOR = WM_USER + 105;
constexpr UINT RRB_GETTEXTCOLOR = WM_USER + 106;
constexpr UINT RRB_GETPRESSEDTEXTCOLOR = WM_USER + 107;
constexpr UINT RRB_GETHOTTEXTCOLOR = WM_USER + 108;
constexpr UINT RRB_GETETCHEDTEXT = WM_USER + 109;
constexpr UINT RRB_GETBORDER = WM_USER + 110;
constexpr UINT RRB_GETFIXEDSTATE = WM_USER + 111;
constexpr UINT RRB_GETFOCUSABLE = WM_USER + 112;
constexpr UINT RRB_GETTEXTFORMAT = WM_USER + 120;
constexpr UINT RRB_GETTEXTMARGINLEFT = WM_USER + 123;
constexpr UINT RRB_GETTEXTMARGINTOP = WM_USER + 124;
constexpr UINT RRB_GETTEXTMARGINRIGHT = WM_USER + 125;
constexpr UINT RRB_GETTEXTMARGINBOTTOM = WM_USER + 126;
constexpr UINT RRB_GETIMAGEPOS = WM_USER + 140;
constexpr UINT RRB_GETIMAGEWIDTH = WM_USER + 141;
constexpr UINT RRB_GETIMAGEHEIGHT = WM_USER + 142;
constexpr UINT RRB_GETIMAGEMARGINLEFT = WM_USER + 143;
constexpr UINT RRB_GETIMAGEMARGINTOP = WM_USER + 144;
constexpr UINT RRB_GETIMAGEMARGINRIGHT = WM_USER + 145;
constexpr UINT RRB_GETIMAGEMARGINBOTTOM = WM_USER + 146;
constexpr UINT RRB_GETIMAGENAME = WM_USER + 147;

// Sent to the parent while painting, each time the edge is drawn in that look, with
// wParam = the button and lParam = its id.
constexpr UINT RRBN_RAISED = WM_USER + 230;
constexpr UINT RRBN_PRESSED = WM_USER + 231;
constexpr UINT RRBN_FLAT = WM_USER + 232;

// Composes the whole button as it looks now and copies it into DC at (0, 0), clipped to the
// rounded shape. WM_PAINT draws through it; tests draw into memory DCs with it.
void DrawRRButton(HWND button, HDC dc);

}  // namespace sorvane

// Registers the "RRBUTTON" class; a repeated registration fails harmlessly (returns 0).
SORVANE_EXPORT ATOM WINAPI InitRRButtonClass();

// Creates a rounded button; with useDialogUnits non-zero the position and size are dialog
// units of the parent dialog. Returns 0 on failure.
SORVANE_EXPORT HWND WINAPI CreateRRButton(HWND parent, int id, const char* caption, int x, int y,
                                          int width, int height, DWORD style, DWORD exStyle,
                                          BOOL useDialogUnits);

// Creates a rounded button with the usual rounding and, when named, a normal and a hot icon:
// left of a caption, or centred when there is none.
SORVANE_EXPORT HWND WINAPI MakeRRButton(HWND parent, int id, const char* caption, int x, int y,
                                        int width, int height, DWORD style, DWORD exStyle,
                                        const char* imageName, const char* hotImageName,
                                        BOOL useDialogUnits);

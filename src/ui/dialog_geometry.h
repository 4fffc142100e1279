// Dialog units, child controls placed in them, and centring a dialog on its owner.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// Pixels of a length in dialog units of DIALOG, horizontally and vertically.
int DialogUnitsToPixelsX(HWND dialog, int du);
int DialogUnitsToPixelsY(HWND dialog, int du);
// Dialog units of a length in pixels (rounded as MapDialogRect rounds the other way).
int PixelsToDialogUnitsX(HWND dialog, int px);
int PixelsToDialogUnitsY(HWND dialog, int px);

// Position and size of a child window in its parent's client pixels.
RECT ChildRect(HWND child);

// Creates a child control of DIALOG placed in its dialog units, with the dialog's font.
HWND CreateDialogControl(HWND dialog, int id, const char* className, const std::string& text,
                         int x, int y, int cx, int cy, DWORD style, DWORD exStyle);
// The same as a Unicode window, for text in any script: typed, set and read wide it keeps
// every character, where an ANSI control passes it through the ANSI code page.
HWND CreateWideDialogControl(HWND dialog, int id, const wchar_t* className,
                             const std::wstring& text, int x, int y, int cx, int cy, DWORD style,
                             DWORD exStyle);

// Centres DIALOG on OWNER (yOffset pixels lower), keeps it inside the owner's window and the
// desktop work area, and moves it there.
void CenterDialogOn(HWND owner, HWND dialog, int yOffset);

// Clamps R into BOUNDS, left and top edges first, then right and bottom, keeping its size.
RECT ClampRectInto(RECT r, const RECT& bounds);

}  // namespace sorvane

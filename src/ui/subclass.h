// Subclassing a control: the program's procedure goes in front of the control's own, which is
// remembered until the control goes (or is given its own back). One window thread only.
#pragma once

#include <windows.h>

namespace sorvane {

// How PROC takes its messages: as ANSI ones, or as wide ones, which leaves the control a
// Unicode window, so that the wide texts given to it (a list's items, a box's typed text) keep
// every character instead of passing through the ANSI code page.
enum class SubclassText { kAnsi, kWide };

// Installs PROC in front of CONTROL's procedure. False when CONTROL is no window, already has
// one of ours in front, or there was no memory to remember its own (it then keeps its own).
bool SubclassControl(HWND control, WNDPROC proc, SubclassText text = SubclassText::kAnsi);

// Whether CONTROL has one of our procedures in front of its own.
bool IsSubclassed(HWND control);

// Passes a message on to the procedure PROC replaced; DefWindowProc when there is none.
LRESULT CallPreviousProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam);

// Puts the control's own procedure back (at shut-down, before the control goes).
void RestoreSubclassedControl(HWND control);

}  // namespace sorvane

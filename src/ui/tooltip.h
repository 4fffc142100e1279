// Tools of a tooltip control: a child control that shows a tip while the mouse rests on it.
#pragma once

#include <windows.h>

namespace sorvane {

// Registers CONTROL with TOOLTIP under TEXT (the tooltip keeps a copy), replacing an earlier
// registration of the same control; returns TTM_ADDTOOL's result, or FALSE when the tool could
// not be remembered for relaying (no memory) and was taken out again.
LRESULT AddToolTipTool(HWND tooltip, HWND control, const char* text);

// Hands a mouse message for a registered control to its tooltip (the program's message loops
// call it for every message they take). The tooltip does not subclass its tools: comctl32's
// subclassing looks up a window property for every message a tool gets, which under Wine is a
// trip to its server, and the tools include the busiest controls of the main window.
void RelayToToolTip(const MSG& msg);

}  // namespace sorvane

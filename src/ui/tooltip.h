// Tools of a tooltip control: a child control that shows a tip while the mouse rests on it.
#pragma once

#include <windows.h>

namespace sorvane {

// Registers CONTROL with TOOLTIP under TEXT (the tooltip keeps a copy), replacing an earlier
// registration of the same control; returns TTM_ADDTOOL's result.
LRESULT AddToolTipTool(HWND tooltip, HWND control, const char* text);

}  // namespace sorvane

// Turns a position and size given in dialog units of a parent dialog into pixels.
#pragma once

#include <windows.h>

namespace sorvane {

// Converts x, y, cx and cy in place with PARENT's dialog base units; a parent that is no
// dialog falls back to the system's dialog base units.
inline void DialogUnitsToPixels(HWND parent, int& x, int& y, int& cx, int& cy) {
  RECT r = {x, y, cx, cy};
  if (!parent || !MapDialogRect(parent, &r)) {
    const LONG base = GetDialogBaseUnits();
    r.left = MulDiv(x, LOWORD(base), 4);
    r.right = MulDiv(cx, LOWORD(base), 4);
    r.top = MulDiv(y, HIWORD(base), 8);
    r.bottom = MulDiv(cy, HIWORD(base), 8);
  }
  x = r.left;
  y = r.top;
  cx = r.right;
  cy = r.bottom;
}

}  // namespace sorvane

// Creating a custom control as a child window, placed in pixels or in dialog units of its
// parent dialog.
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

// Creates a window of CLASS_NAME with ID as its child id and the parent's instance; 0 on
// failure.
inline HWND CreateChildControl(const char* className, HWND parent, int id, const char* text,
                               int x, int y, int width, int height, DWORD style, DWORD exStyle,
                               BOOL useDialogUnits) {
  if (useDialogUnits) DialogUnitsToPixels(parent, x, y, width, height);
  HINSTANCE instance = parent
                           ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE))
                           : GetModuleHandleA(nullptr);
  return CreateWindowExA(exStyle, className, text ? text : "", style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace sorvane

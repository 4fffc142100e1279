// Reading text out of windows: a window's own text and the items of a combo box's list.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// The text of WINDOW (WM_GETTEXT); "" when it has none.
std::string WindowText(HWND window);

// Item INDEX of the list of combo box COMBO; "" when there is no such item.
std::string ComboItemText(HWND combo, LRESULT index);

}  // namespace sorvane

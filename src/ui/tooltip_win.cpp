// Tools of a tooltip control.
#include "ui/tooltip.h"

#include <commctrl.h>

namespace sorvane {

LRESULT AddToolTipTool(HWND tooltip, HWND control, const char* text) {
  TOOLINFOA info = {};
  // comctl32 version 5 (no manifest) takes only the original TOOLINFO: 48 bytes in a 32-bit
  // program, 56 in a 64-bit one.
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<char*>(text);
  TOOLINFOA existing = info;
  existing.lpszText = nullptr;
  if (SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&existing)))
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&existing));
  return SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace sorvane

// Tools of a tooltip control, and the mouse messages they are handed.
#include "ui/tooltip.h"

#include <commctrl.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "ui/subclass.h"

namespace sorvane {

namespace {

// The registered controls of this thread and their tooltips: a few dozen at most. A tooltip's
// entries go with it, so that a handle used again for another window never gets its messages.
thread_local std::vector<std::pair<HWND, HWND>> g_tools;

std::vector<std::pair<HWND, HWND>>::iterator ToolEntry(HWND control) {
  return std::find_if(g_tools.begin(), g_tools.end(),
                      [control](const std::pair<HWND, HWND>& t) { return t.first == control; });
}

LRESULT CALLBACK ToolTipProc(HWND tooltip, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    g_tools.erase(std::remove_if(g_tools.begin(), g_tools.end(),
                                 [tooltip](const std::pair<HWND, HWND>& t) {
                                   return t.second == tooltip;
                                 }),
                  g_tools.end());
  }
  return CallPreviousProc(tooltip, msg, wParam, lParam);
}

// False when the tool could not be remembered (no memory): it would never get its messages.
bool RememberTool(HWND tooltip, HWND control) {
  if (!IsSubclassed(tooltip) && !SubclassControl(tooltip, ToolTipProc)) return false;
  const auto entry = ToolEntry(control);
  try {
    if (entry != g_tools.end())
      entry->second = tooltip;
    else
      g_tools.emplace_back(control, tooltip);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

LRESULT AddToolTipTool(HWND tooltip, HWND control, const char* text) {
  TOOLINFOA info = {};
  // comctl32 version 5 (no manifest) takes only the original TOOLINFO: 48 bytes in a 32-bit
  // program, 56 in a 64-bit one.
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.uFlags = TTF_IDISHWND;
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<char*>(text);
  TOOLINFOA existing = info;
  existing.lpszText = nullptr;
  if (SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&existing)))
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&existing));
  const LRESULT added = SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // A tool the loops cannot hand its messages to would never show its tip: it goes again.
  if (added && !RememberTool(tooltip, control)) {
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    return FALSE;
  }
  return added;
}

void RelayToToolTip(const MSG& msg) {
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
  const auto entry = ToolEntry(msg.hwnd);
  if (entry != g_tools.end())
    SendMessageA(entry->second, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace sorvane

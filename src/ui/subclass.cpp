// Subclassing with the previous procedures kept in a table of this thread's own. A window
// property would do as well on Windows, but under Wine every look-up of one is a trip to its
// server, and this one is made for every message the control gets.
#include "ui/subclass.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace sorvane {

namespace {

// The controls of the window thread with one of our procedures in front: a handful.
thread_local std::vector<std::pair<HWND, WNDPROC>> g_previous;

std::vector<std::pair<HWND, WNDPROC>>::iterator EntryOf(HWND control) {
  return std::find_if(g_previous.begin(), g_previous.end(),
                      [control](const std::pair<HWND, WNDPROC>& e) { return e.first == control; });
}

WNDPROC PreviousProc(HWND control) {
  const auto entry = EntryOf(control);
  return entry == g_previous.end() ? nullptr : entry->second;
}

}  // namespace

bool SubclassControl(HWND control, WNDPROC proc) {
  if (!control || !IsWindow(control) || PreviousProc(control)) return false;
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC));
  if (!previous) return false;
  try {
    g_previous.emplace_back(control, previous);
  } catch (const std::bad_alloc&) {
    return false;  // no room to remember the control's own procedure: it keeps it
  }
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  return true;
}

bool IsSubclassed(HWND control) { return control && PreviousProc(control) != nullptr; }

LRESULT CallPreviousProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = PreviousProc(control);
  if (!previous) return DefWindowProcA(control, msg, wParam, lParam);
  // The control's own procedure takes its last message after the entry went (a handle may
  // come back for another window): restore it on the way.
  if (msg == WM_NCDESTROY) RestoreSubclassedControl(control);
  return CallWindowProcA(previous, control, msg, wParam, lParam);
}

void RestoreSubclassedControl(HWND control) {
  const auto entry = EntryOf(control);
  if (entry == g_previous.end()) return;
  const WNDPROC previous = entry->second;
  g_previous.erase(entry);
  if (IsWindow(control))
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

}  // namespace sorvane

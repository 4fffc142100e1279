// Subclassing with the previous procedures kept in a table of this thread's own. A window
// property would do as well on Windows, but under Wine every look-up of one is a trip to its
// server, and this one is made for every message the control gets.
#include "ui/subclass.h"

#include <algorithm>
#include <new>
#include <vector>

namespace sorvane {

namespace {

struct Subclassed {
  HWND control;
  WNDPROC previous;
  bool wide;
};

// The controls of the window thread with one of our procedures in front: a handful.
thread_local std::vector<Subclassed> g_previous;

std::vector<Subclassed>::iterator EntryOf(HWND control) {
  return std::find_if(g_previous.begin(), g_previous.end(),
                      [control](const Subclassed& e) { return e.control == control; });
}

WNDPROC PreviousProc(HWND control) {
  const auto entry = EntryOf(control);
  return entry == g_previous.end() ? nullptr : entry->previous;
}

void SetProc(HWND control, WNDPROC proc, bool wide) {
  const auto value = reinterpret_cast<LONG_PTR>(proc);
  if (wide)
    SetWindowLongPtrW(control, GWLP_WNDPROC, value);
  else
    SetWindowLongPtrA(control, GWLP_WNDPROC, value);
}

}  // namespace

bool SubclassControl(HWND control, WNDPROC proc, SubclassText text) {
  if (!control || !IsWindow(control) || PreviousProc(control)) return false;
  const bool wide = text == SubclassText::kWide;
  // The previous procedure is read in the form it is called in: CallWindowProcW needs the
  // handle GetWindowLongPtrW gives.
  const auto previous = reinterpret_cast<WNDPROC>(
      wide ? GetWindowLongPtrW(control, GWLP_WNDPROC) : GetWindowLongPtrA(control, GWLP_WNDPROC));
  if (!previous) return false;
  try {
    g_previous.push_back({control, previous, wide});
  } catch (const std::bad_alloc&) {
    return false;  // no room to remember the control's own procedure: it keeps it
  }
  SetProc(control, proc, wide);
  return true;
}

bool IsSubclassed(HWND control) { return control && PreviousProc(control) != nullptr; }

LRESULT CallPreviousProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto entry = EntryOf(control);
  if (entry == g_previous.end()) return DefWindowProcA(control, msg, wParam, lParam);
  const WNDPROC previous = entry->previous;
  const bool wide = entry->wide;
  // The control's own procedure takes its last message after the entry went (a handle may
  // come back for another window): restore it on the way.
  if (msg == WM_NCDESTROY) RestoreSubclassedControl(control);
  return wide ? CallWindowProcW(previous, control, msg, wParam, lParam)
              : CallWindowProcA(previous, control, msg, wParam, lParam);
}

void RestoreSubclassedControl(HWND control) {
  const auto entry = EntryOf(control);
  if (entry == g_previous.end()) return;
  const Subclassed restored = *entry;
  g_previous.erase(entry);
  if (IsWindow(control)) SetProc(control, restored.previous, restored.wide);
}

}  // namespace sorvane

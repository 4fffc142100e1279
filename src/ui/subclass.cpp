// Subclassing with the previous procedure kept as a window property.
#include "ui/subclass.h"

namespace sorvane {

namespace {

constexpr char kPreviousProc[] = "SorvanePreviousProc";

WNDPROC PreviousProc(HWND control) {
  return reinterpret_cast<WNDPROC>(GetPropA(control, kPreviousProc));
}

}  // namespace

bool SubclassControl(HWND control, WNDPROC proc) {
  if (!control || !IsWindow(control) || PreviousProc(control)) return false;
  const LONG_PTR previous = GetWindowLongPtrA(control, GWLP_WNDPROC);
  if (!SetPropA(control, kPreviousProc, reinterpret_cast<HANDLE>(previous))) return false;
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  return true;
}

bool IsSubclassed(HWND control) { return control && PreviousProc(control) != nullptr; }

LRESULT CallPreviousProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = PreviousProc(control);
  if (!previous) return DefWindowProcA(control, msg, wParam, lParam);
  // The control's own procedure takes its last message after the property went: restore it
  // on the way.
  if (msg == WM_NCDESTROY) RestoreSubclassedControl(control);
  return CallWindowProcA(previous, control, msg, wParam, lParam);
}

void RestoreSubclassedControl(HWND control) {
  if (!control || !IsWindow(control)) return;
  WNDPROC previous = PreviousProc(control);
  if (!previous) return;
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  RemovePropA(control, kPreviousProc);
}

}  // namespace sorvane

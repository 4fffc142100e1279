// The main window's procedure: window-level messages and the commands that close it.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "app/main_window.h"
#include "ui/message_pump.h"
#include "app/settings.h"
#include "ui/subclass.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

INT_PTR OnInitDialog(HWND window, LPARAM lParam) {
  if (lParam != kControlsReady) return TRUE;
  SetUpMainWindowControls();
  PumpMessages();
  return TRUE;
}

INT_PTR OnSize(WPARAM wParam) {
  if (wParam != SIZE_MINIMIZED) {
    LayoutMainWindow();
    LayoutListPanel();
  }
  return TRUE;
}

INT_PTR OnPaletteChanged(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  return TRUE;
}

INT_PTR OnOwnerItem(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(IDC_FORUM_LIST) || !g_app.ForumList) return FALSE;
  SendMessageA(g_app.ForumList, msg, wParam, lParam);
  return TRUE;
}

INT_PTR OnDestroy() {
  SaveSettings();
  for (HWND control : {g_app.MatchMode, g_app.SearchField, g_app.Query, g_app.ForumList,
                       g_app.ListPanel, g_app.TopicList, g_app.Viewer})
    RestoreSubclassedControl(control);
  if (g_app.Accelerators) DestroyAcceleratorTable(g_app.Accelerators);
  g_app.Accelerators = nullptr;
  return TRUE;
}

INT_PTR OnCommand(HWND window, WPARAM wParam) {
  return OnMainCommand(window, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

INT_PTR OnActivateApp(WPARAM active) {
  if (!active) {
    g_app.SavedFocus = GetFocus();
  } else if (g_app.SavedFocus) {
    SetFocus(g_app.SavedFocus);
    g_app.SavedFocus = nullptr;
  } else if (g_app.Query) {
    SetFocus(g_app.Query);
  }
  return FALSE;
}

}  // namespace

namespace {

INT_PTR Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog(window, lParam);
    case WM_SIZE:
      return OnSize(wParam);
    case WM_PALETTECHANGED:
      return OnPaletteChanged(window);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return OnOwnerItem(msg, wParam, lParam);
    case WM_COMMAND:
      return OnCommand(window, wParam);
    case WM_ACTIVATEAPP:
      return OnActivateApp(wParam);
    case WM_DESTROY:
      return OnDestroy();
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("main window", FALSE,
                              [&] { return Dispatch(window, msg, wParam, lParam); });
}

}  // namespace sorvane

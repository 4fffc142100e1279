// The main window's procedure: window-level messages and the commands that close it.
#include <windows.h>

#include "app/app_state.h"
#include "app/control_ids.h"
#include "app/dialog_geometry.h"
#include "app/main_window.h"
#include "app/message_pump.h"
#include "app/settings.h"

namespace sorvane {

namespace {

void RestoreProc(HWND control, WNDPROC& previous) {
  if (control && previous && IsWindow(control))
    SubclassControl(control, previous);
  previous = nullptr;
}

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
  RestoreProc(g_app.MatchMode, g_app.PrevMatchModeProc);
  RestoreProc(g_app.SearchField, g_app.PrevSearchFieldProc);
  RestoreProc(g_app.Query, g_app.PrevQueryProc);
  RestoreProc(g_app.ForumList, g_app.PrevForumListProc);
  RestoreProc(g_app.ListPanel, g_app.PrevListPanelProc);
  RestoreProc(g_app.TopicList, g_app.PrevTopicListProc);
  RestoreProc(g_app.Viewer, g_app.PrevViewerProc);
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

INT_PTR CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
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
  } catch (...) {
    // A failed handler must not unwind through the system's dispatch code.
  }
  return FALSE;
}

}  // namespace sorvane

// Subclass procedures of the query box, the two option boxes and the topic list: the keys and
// clicks that start a search or show a message.
#include <windows.h>

#include "app/app_state.h"
#include "app/main_window.h"
#include "ui/subclass.h"
#include "ui/window_guard.h"
#include "archive/message_view.h"
#include "search/search_engine.h"

namespace sorvane {

namespace {

// The topic list's Tab leads to the viewer, the next stop in reading order.
void FocusAfterTopicList() {
  HWND next = g_app.Viewer ? g_app.Viewer
                           : GetNextDlgTabItem(g_app.MainWindow, g_app.ListPanel, FALSE);
  if (next) SetFocus(next);
}

// Exceptions stop here: the search is started from inside the controls' procedures.
void RunSearchFromHook() {
  GuardedCall<int>("search", 0, [] {
    RunSearch();
    return 0;
  });
}

}  // namespace

LRESULT CALLBACK QueryComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The dialog manager asks for the dropped state when Enter is pressed in the box.
  if (msg == CB_GETDROPPEDSTATE && (GetKeyState(VK_RETURN) & 0x8000)) RunSearchFromHook();
  return CallPreviousProc(combo, msg, wParam, lParam);
}

LRESULT CALLBACK OptionComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYUP && wParam == VK_RETURN) RunSearchFromHook();
  return CallPreviousProc(combo, msg, wParam, lParam);
}

LRESULT CALLBACK TopicListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
      if (wParam == VK_TAB && GetKeyState(VK_SHIFT) >= 0) {
        FocusAfterTopicList();
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam >= VK_PRIOR && wParam <= VK_DOWN) {
        ShowSelectedTopic();
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        DestroyWindow(g_app.MainWindow);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      ShowSelectedTopic();
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return 0;
      if (LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(g_app.MainWindow);
        return 0;
      }
      break;
  }
  return CallPreviousProc(list, msg, wParam, lParam);
}

}  // namespace sorvane

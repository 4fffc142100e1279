// Subclass procedures of the query box, the two option boxes and the topic list: the keys and
// clicks that start a search or show a message.
#include <windows.h>

#include "app/main_window.h"
#include "app/topic_listing.h"
#include "app/message_view.h"
#include "app/search_session.h"
#include "ui/subclass.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

// The topic list's Tab leads to the viewer, the next stop in reading order.
void FocusAfterTopicList(MainWindow& app) {
  HWND next = app.Viewer ? app.Viewer : GetNextDlgTabItem(app.Window, app.ListPanel, FALSE);
  if (next) SetFocus(next);
}

// Exceptions stop here: the search is started from inside the controls' procedures.
void RunSearchFrom(HWND control) {
  GuardedCall<int>("search", 0, [control] {
    if (MainWindow* app = MainWindow::From(control)) RunSearch(*app);
    return 0;
  });
}

LRESULT TopicListMessage(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  MainWindow* app = MainWindow::From(list);
  if (!app) return CallPreviousProc(list, msg, wParam, lParam);
  switch (msg) {
    case WM_KEYDOWN:
      if (wParam == VK_TAB && GetKeyState(VK_SHIFT) >= 0) {
        FocusAfterTopicList(*app);
        return 0;
      }
      // By thread, Left folds the selected row's thread and Right opens it.
      if ((wParam == VK_LEFT || wParam == VK_RIGHT) && app->Topics.Threaded()) {
        FoldSelectedThread(*app, wParam == VK_LEFT ? ThreadFold::Fold : ThreadFold::Open);
        return 0;
      }
      break;
    case WM_KEYUP:
      // Ctrl+Up and Ctrl+Down showed their topic when they were pressed.
      if ((wParam == VK_UP || wParam == VK_DOWN) && GetKeyState(VK_CONTROL) < 0) return 0;
      if (wParam >= VK_PRIOR && wParam <= VK_DOWN) {
        ShowSelectedTopic(*app);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        CloseMainWindow(*app);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      ShowSelectedTopic(*app);
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return 0;
      if (LOWORD(wParam) == IDCANCEL) {
        CloseMainWindow(*app);
        return 0;
      }
      break;
  }
  return CallPreviousProc(list, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK QueryComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The dialog manager asks for the dropped state when Enter is pressed in the box.
  if (msg == CB_GETDROPPEDSTATE && (GetKeyState(VK_RETURN) & 0x8000)) RunSearchFrom(combo);
  return CallPreviousProc(combo, msg, wParam, lParam);
}

LRESULT CALLBACK QueryEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallPreviousProc(edit, msg, wParam, lParam);
}

LRESULT CALLBACK OptionComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYUP && wParam == VK_RETURN) RunSearchFrom(combo);
  return CallPreviousProc(combo, msg, wParam, lParam);
}

LRESULT CALLBACK TopicListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<LRESULT>("topic list", 0,
                              [&] { return TopicListMessage(list, msg, wParam, lParam); });
}

}  // namespace sorvane

// The viewer's context menu, built anew at each right click from the state of the viewer, the
// clipboard, the topic list and the Favorites index.
#include "dialogs/viewer_context_menu.h"

#include <algorithm>

#include "app/main_window.h"
#include "base/decimal_text.h"
#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "archive/index_line.h"
#include "controls/edit/edm32edit.h"
#include "ui/subclass.h"

namespace sorvane {

namespace {

void ReadUndoCaptions(HWND viewer, ViewerMenuState& state) {
  state.undoCaption = edmUndoCaption(viewer, TRUE);
  state.redoCaption = edmUndoCaption(viewer, FALSE);
}

int64_t FavoriteLineCount(const MainWindow& app) {
  return std::max<int64_t>(CountFavorites(app.Favorites()), 0);
}

LRESULT OnRightButtonDown(HWND viewer, LPARAM lParam) {
  POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(viewer, &at);
  ShowViewerMenu(viewer, at);
  SetFocus(viewer);
  return 0;
}

LRESULT PassOn(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsSubclassed(viewer)) return CallPreviousProc(viewer, msg, wParam, lParam);
  return DefWindowProcA(viewer, msg, wParam, lParam);
}

}  // namespace

bool ReadViewerMenuState(HWND viewer, ViewerMenuState& state) {
  const MainWindow* app = MainWindow::From(viewer);
  state = ViewerMenuState();
  if (viewer) {
    ReadUndoCaptions(viewer, state);
    state.canUndo = SendMessageA(viewer, EM_CANUNDO, 0, 0) != 0;
    state.canRedo = SendMessageA(viewer, EDM_GETREDOCOUNT, 0, 0) != 0;
    state.hasSelection = SendMessageA(viewer, EDM_GETSELLENGTH, 0, 0) != 0;
    state.textEmpty = SendMessageA(viewer, EDM_GETTEXTLENGTH, 0, 0) == 0;
  }
  state.clipboardHasText = IsClipboardFormatAvailable(CF_TEXT) != 0;

  const int32_t selected = app ? app->SelectedTopic() : -1;
  if (selected < 0) return false;
  state.forum = app->Topics.Fields(selected).forum;
  state.favoriteLines = FavoriteLineCount(*app);
  return true;
}

HMENU BuildViewerMenu(HWND viewer) {
  ViewerMenuState state;
  if (!ReadViewerMenuState(viewer, state)) return nullptr;
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const ViewerMenuItem& item : ViewerMenuItems(state)) {
    if (item.separator)
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING | (item.greyed ? MF_GRAYED : MF_ENABLED),
                  static_cast<UINT_PTR>(item.id), item.caption.c_str());
  }
  return menu;
}

void ShowViewerMenu(HWND viewer, POINT screenPoint) {
  HMENU menu = BuildViewerMenu(viewer);
  if (!menu) return;
  TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_LEFTALIGN, screenPoint.x, screenPoint.y, 0,
                 viewer, nullptr);
  DestroyMenu(menu);
}

LRESULT CALLBACK ViewerSubclassProc(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    if (msg == WM_RBUTTONDOWN) return OnRightButtonDown(viewer, lParam);
    return PassOn(viewer, msg, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's dispatch code.
  }
  return 0;
}

}  // namespace sorvane

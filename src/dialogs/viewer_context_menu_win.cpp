// The viewer's context menu, built anew at each right click from the state of the viewer, the
// clipboard, the topic list and the Favorites index.
#include "dialogs/viewer_context_menu.h"

#include "controls/edit/edm32edit.h"
#include "ui/subclass.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

void ReadUndoCaptions(HWND viewer, ViewerMenuState& state) {
  state.undoCaption = edmUndoCaption(viewer, TRUE);
  state.redoCaption = edmUndoCaption(viewer, FALSE);
}

constexpr char kHostProperty[] = "SorvaneViewerMenuHost";

const ViewerMenuHost* HostOf(HWND viewer) {
  return reinterpret_cast<const ViewerMenuHost*>(GetPropA(viewer, kHostProperty));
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
  return DefWindowProcW(viewer, msg, wParam, lParam);
}

// The first half of a character beyond U+FFFF typed into the viewer, until the second comes.
thread_local wchar_t g_highSurrogate = 0;

// A character typed into a viewer in UTF-8 mode. This procedure keeps the viewer a Unicode
// window, so it arrives whole, but the viewer's own procedure behind it is an ANSI one, which
// would be handed it in the ANSI code page: it goes on as WM_UNICHAR, which is never
// converted, a pair of surrogates as one character. In ANSI mode it passes on as ever.
LRESULT OnTypedCharacter(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (SendMessageW(viewer, EDM_GETUTF8MODE, 0, 0) == 0) {
    g_highSurrogate = 0;
    return PassOn(viewer, msg, wParam, lParam);
  }
  const wchar_t unit = static_cast<wchar_t>(wParam);
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    g_highSurrogate = unit;
    return 0;
  }
  WPARAM character = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (!g_highSurrogate) return 0;  // a second half alone is no character
    character = SurrogatePairCharacter(g_highSurrogate, unit);
  }
  g_highSurrogate = 0;
  PassOn(viewer, WM_UNICHAR, character, lParam);
  return 0;
}

}  // namespace

bool InstallViewerMenu(HWND viewer, const ViewerMenuHost* host) {
  if (!viewer) return false;
  SetPropA(viewer, kHostProperty, reinterpret_cast<HANDLE>(const_cast<ViewerMenuHost*>(host)));
  // A Unicode window, so that characters typed outside the ANSI code page reach it whole.
  return SubclassControl(viewer, ViewerSubclassProc, SubclassText::kWide);
}

bool ReadViewerMenuState(HWND viewer, ViewerMenuState& state) {
  state = ViewerMenuState();
  if (viewer) {
    ReadUndoCaptions(viewer, state);
    state.canUndo = SendMessageA(viewer, EM_CANUNDO, 0, 0) != 0;
    state.canRedo = SendMessageA(viewer, EDM_GETREDOCOUNT, 0, 0) != 0;
    state.hasSelection = SendMessageA(viewer, EDM_GETSELLENGTH, 0, 0) != 0;
    state.textEmpty = SendMessageA(viewer, EDM_GETTEXTLENGTH, 0, 0) == 0;
  }
  state.clipboardHasText = IsClipboardFormatAvailable(CF_TEXT) != 0;

  const ViewerMenuHost* host = viewer ? HostOf(viewer) : nullptr;
  if (!host || !host->SelectedForum(&state.forum)) return false;
  state.favoriteLines = host->FavoriteCount();
  return true;
}

HMENU BuildViewerMenu(HWND viewer) {
  ViewerMenuState state;
  if (!ReadViewerMenuState(viewer, state)) return nullptr;
  // Worked out before the menu exists, so that running out of memory leaks no menu.
  const std::vector<ViewerMenuItem> items = ViewerMenuItems(state);
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const ViewerMenuItem& item : items) {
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
  TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_LEFTALIGN, screenPoint.x, screenPoint.y, 0, viewer,
                 nullptr);
  DestroyMenu(menu);
}

LRESULT CALLBACK ViewerSubclassProc(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<LRESULT>("viewer menu", 0, [&] {
    if (msg == WM_RBUTTONDOWN) return OnRightButtonDown(viewer, lParam);
    if (msg == WM_CHAR || msg == WM_IME_CHAR) return OnTypedCharacter(viewer, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) RemovePropA(viewer, kHostProperty);
    return PassOn(viewer, msg, wParam, lParam);
  });
}

}  // namespace sorvane

// The viewer's context menu: the editing, printing and favourites commands at a right click.
#pragma once

#include <windows.h>

#include "dialogs/viewer_menu.h"

namespace sorvane {

// What the menu needs from the window that shows the messages.
class ViewerMenuHost {
 public:
  virtual ~ViewerMenuHost() = default;
  // The forum of the topic list's selected row, or false when no row is selected.
  virtual bool SelectedForum(int* forum) const = 0;
  // The number of favourites (lines of the Favorites index; 0 when it cannot be read).
  virtual int64_t FavoriteCount() const = 0;
};

// Installs the menu on VIEWER for HOST (which outlives the viewer): a right click shows the
// menu instead of reaching the editor; everything else goes to the editor's own procedure.
// False when the viewer could not be subclassed (no memory): it has no menu then.
bool InstallViewerMenu(HWND viewer, const ViewerMenuHost* host);

// The subclass procedure InstallViewerMenu puts in front of the viewer's.
LRESULT CALLBACK ViewerSubclassProc(HWND viewer, UINT msg, WPARAM wParam, LPARAM lParam);

// What the menu of VIEWER is built from right now, or false when the topic list has no
// selected row (then there is no menu).
bool ReadViewerMenuState(HWND viewer, ViewerMenuState& state);

// The popup menu of VIEWER as it would be shown now; null when there is no selected row. The
// caller destroys it.
HMENU BuildViewerMenu(HWND viewer);

// Builds the menu and tracks it at SCREENPOINT with VIEWER as owner; the chosen command
// reaches the main window through the viewer.
void ShowViewerMenu(HWND viewer, POINT screenPoint);

}  // namespace sorvane

// The forum check list on the left of the main window: the 15 forums with their search marks.
#pragma once

#include <windows.h>

namespace sorvane {

class MainWindow;

// Creates IDC_FORUM_LIST in the main window with the 15 forum names and subclasses it.
HWND CreateForumList(const MainWindow& app);

// Subclass procedure of the forum list: draws the items, toggles marks with Space and clicks
// in the check-box column, and opens a forum when a key or the mouse button is released.
LRESULT CALLBACK ForumListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints one item as WM_DRAWITEM asks.
void DrawForumListItem(HWND list, const DRAWITEMSTRUCT& item);

}  // namespace sorvane

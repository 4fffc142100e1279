// The forum check list on the left of the main window: the 15 forums with their search marks.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

class MainWindow;

// Creates IDC_FORUM_LIST in the main window with the 15 forum names and subclasses it; null
// when either could not be done.
HWND CreateForumList(const MainWindow& app);

// Subclass procedure of the forum list: draws the items, toggles marks with Space and clicks
// in the check-box column, and opens a forum when a key or the mouse button is released.
LRESULT CALLBACK ForumListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints one item as WM_DRAWITEM asks.
void DrawForumListItem(HWND list, const DRAWITEMSTRUCT& item);

// The forum names into the main window's object: the catalogue's, except where the archive's
// Forums.ini names a forum (an imported list); Favorites keeps its own name.
void NameForums(MainWindow& app);

// Forum n's name, and its text in the scope box, as wide characters: each is written in its
// forum's encoding.
std::wstring ForumNameWide(const MainWindow& app, int forum);
std::wstring ScopeTextWide(const MainWindow& app, int forum);

// The scope box shows its items in the font UTF-8 names need when a forum is UTF-8, else in
// the dialog's font.
void FitScopeBoxFont(const MainWindow& app);

// The topic list's Forum column shows the object's forum names.
void TellTopicListForumNames(const MainWindow& app);

// The names read again (an import named a forum) and shown where they appear: the forum
// list, the scope box and the Forum column.
void RefreshForumNames(MainWindow& app);

}  // namespace sorvane

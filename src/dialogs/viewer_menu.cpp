// The items of the viewer's context menu.
#include "dialogs/viewer_menu.h"

#include "ui/control_ids.h"
#include "archive/forum_catalogue.h"

namespace sorvane {

namespace {

// The TAB splits each caption into two columns, which Windows menus draw with the shortcut text
// right-aligned, e.g. "Cu&t\tCtrl + X".
ViewerMenuItem Item(const std::string& caption, const char* keys, int id, bool greyed) {
  ViewerMenuItem item;
  item.caption = caption + "\t" + keys;
  item.id = id;
  item.greyed = greyed;
  return item;
}

// Only the separator flag is set; BuildViewerMenu appends such an item as MF_SEPARATOR and ignores
// its empty caption and zero id.
ViewerMenuItem Separator() {
  ViewerMenuItem item;
  item.separator = true;
  return item;
}

}  // namespace

// Every state gives the same sixteen entries: the Copy line takes one of two forms and every other
// item is always present, only greyed or enabled.
std::vector<ViewerMenuItem> ViewerMenuItems(const ViewerMenuState& s) {
  const bool favoriteShown = s.forum == kFavoritesForum;
  std::vector<ViewerMenuItem> items;
  // The three blanks keep some space between the editor's undo caption and the shortcut column.
  items.push_back(Item(s.undoCaption + "   ", "Ctrl + Z", IDM_UNDO, !s.canUndo));
  items.push_back(Item(s.redoCaption + "   ", "Ctrl + Y", IDM_REDO, !s.canRedo));
  items.push_back(Separator());
  items.push_back(Item("Cu&t", "Ctrl + X", IDM_CUT, !s.hasSelection));
  // With a selection the command copies it; without one it becomes Copy all under its own id,
  // greyed only when the viewer is empty.
  if (s.hasSelection)
    items.push_back(Item("&Copy selection", "Ctrl + C", IDM_COPY, false));
  else
    items.push_back(Item("&Copy all", "Ctrl + C", IDM_COPY_ALL, s.textEmpty));
  items.push_back(Item("Paste", "Ctrl + V", IDM_PASTE, !s.clipboardHasText));
  items.push_back(Item("Delete", "Delete", IDM_DELETE, !s.hasSelection));
  items.push_back(Separator());
  // Greyed only when there is neither a selection nor any text, so a non-empty viewer can always
  // print everything.
  items.push_back(Item(s.hasSelection ? "Print selection" : "Print All", "Ctrl + P", IDM_PRINT,
                       !s.hasSelection && s.textEmpty));
  items.push_back(Separator());
  // Enabled only when all three hold, e.g. favoriteLines 3, text shown and the selected row in
  // kFavoritesForum; zero lines, an empty viewer or another forum greys it.
  items.push_back(Item("Delete Favorite", "Ctrl + D", IDM_DELETE_FAVORITE,
                       !(s.favoriteLines > 0 && !s.textEmpty && favoriteShown)));
  // A message already shown from Favorites, or no message at all, cannot be added again.
  items.push_back(Item("Add to Favorites", "Ctrl + B", IDM_ADD_FAVORITE,
                       s.textEmpty || favoriteShown));
  items.push_back(Separator());
  items.push_back(Item("Select All", "Ctrl + A", IDM_SELECT_ALL, false));
  items.push_back(Separator());
  items.push_back(Item("Import mail...", "Ctrl + I", IDM_IMPORT, false));
  return items;
}

}  // namespace sorvane

// The items of the viewer's context menu, worked out from what the viewer, the clipboard and
// the topic list report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// What the menu is built from, gathered by the window side at each right click.
struct ViewerMenuState {
  std::string undoCaption;  // the viewer's next undo caption, e.g. "Undo  Input text"
  std::string redoCaption;
  bool canUndo = false;
  bool canRedo = false;
  bool hasSelection = false;
  bool textEmpty = true;
  bool clipboardHasText = false;
  int forum = 0;               // forum of the topic list's selected row
  int64_t favoriteLines = 0;   // lines of the Favorites index (0 when it is missing)
};

struct ViewerMenuItem {
  bool separator = false;
  std::string caption;  // caption, TAB, shortcut text
  int id = 0;
  bool greyed = false;
};

// The sixteen items from top to bottom, separators included.
std::vector<ViewerMenuItem> ViewerMenuItems(const ViewerMenuState& state);

}  // namespace sorvane

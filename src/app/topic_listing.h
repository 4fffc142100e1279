// Listing one forum's topics in the topic list, and sorting the listed rows by the header
// buttons of the list panel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/vlist/vlist_rows.h"

namespace sorvane {

class MainWindow;

// Lists forum n in the topic list. False (with a message box) when the forum could not be
// opened; the list then keeps what it showed.
bool OpenForum(MainWindow& app, int forum);

// Subclass procedure of the list panel: sorts on clicks of its header buttons and keeps the
// topic list's notifications from travelling further.
LRESULT CALLBACK ListPanelProc(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam);

// Sets the caption of a rounded button (the status label, a header button) and repaints it.
void SetButtonCaption(HWND button, const std::string& text);

// Shows the wait cursor while it lives; Restore brings the previous cursor back early (before
// a message box, say).
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void Restore();

 private:
  HCURSOR previous_;
  bool restored_ = false;
};

// Shows "N Topic(s)" on the Topic(s) header button.
void ShowTopicCount(MainWindow& app, int32_t count);

// Takes the sort arrow off the current sort button; the Date button becomes current.
void ResetSortArrow(MainWindow& app);

// The thread view: the listed rows by thread, the threads by their newest messages in the
// direction of the last date sort (newest first until there was one). A listing or a search
// is shown so while the view is on (Settings.ThreadView). KEEPSELECTION: the selected row
// stays selected where it goes; otherwise none is.
void ShowByThread(MainWindow& app, bool keepSelection = true);
// The main window's timer that has a listed forum's threads built ahead, once the list is
// painted (the rows are copied for the worker on the window's thread).
constexpr UINT_PTR kPrepareThreadsTimer = 0x5302;
void PrepareThreads(MainWindow& app);
// F7: the thread view, or back from it to the sort shown before it.
void ToggleThreadView(MainWindow& app);
// Folds or opens the thread of the selected row (Left, Right, a click on its marker); false
// when nothing changed.
enum class ThreadFold { Fold, Open, Toggle };
bool FoldSelectedThread(MainWindow& app, ThreadFold how);
// ROW, the cells of shown row INDEX, with its place in the thread view.
VListRow ThreadRow(const MainWindow& app, int32_t index, VListRow row);

}  // namespace sorvane

// Listing one forum's topics in the topic list, and sorting the listed rows by the header
// buttons of the list panel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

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

}  // namespace sorvane

// Listing one forum's topics in the topic list, and sorting the listed rows by the header
// buttons of the list panel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// Reads the index of forum n into ROWS (each line with TAB and the forum number appended, one
// empty element after the last) and returns the index of the last row. Returns 0 without
// touching ROWS when the file is missing, unreadable or holds no complete line.
int32_t ReadForumIndex(int forum, std::vector<std::string>& rows);

// Lists forum n in the topic list and returns the new TopicLast.
int32_t OpenForum(int forum);

// Subclass procedure of the list panel: sorts on clicks of its header buttons and keeps the
// topic list's notifications from travelling further.
LRESULT CALLBACK ListPanelProc(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam);

// Index of the topic list's selected row when it is one of the current rows, else -1.
int32_t SelectedTopicIndex();

// The selected row's text; "" when no current row is selected.
std::string SelectedTopicRow();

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

// Hands the current rows to the topic list (address of row 0 and TopicLast).
void GiveRowsToTopicList();

// Shows "N Topic(s)" on the Topic(s) header button.
void ShowTopicCount(int32_t count);

// Takes the sort arrow off the current sort button; the Date button becomes current.
void ResetSortArrow();

}  // namespace sorvane

// Listing a forum's topics and sorting them by the header buttons.
#include "ui/subclass.h"
#include "archive/topic_listing.h"

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "app/main_window.h"
#include "base/decimal_text.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_files.h"
#include "base/file.h"
#include "archive/message_view.h"
#include "archive/topic_rows.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"

namespace sorvane {

namespace {

// The sort buttons lie in SortButtons in the order of their ids, so IDC_SORT_TOPIC's button is
// element 0.
HWND SortButton(int id) { return g_app.SortButtons[id - IDC_SORT_TOPIC]; }

// Any id other than the three named ones, IDC_SORT_DATE included, sorts by date.
SortColumn ColumnOf(int id) {
  switch (id) {
    case IDC_SORT_TOPIC:
      return SortColumn::Topic;
    case IDC_SORT_NAME:
      return SortColumn::Name;
    case IDC_SORT_FORUM:
      return SortColumn::Forum;
    default:
      return SortColumn::Date;
  }
}

// With TopicLast below 1 there are at most one row and nothing to order, so the click is ignored.
// Otherwise the arrow moves from the current sort button to this one, the rows are sorted, and the
// direction flips for the next click.
LRESULT SortByButton(HWND button, int id) {
  if (g_app.TopicLast < 1) return 0;
  WaitCursor wait;
  if (g_app.CurrentSortButton) {
    SendMessageA(g_app.CurrentSortButton, RRB_SETIMAGE, 0, 0);
    SendMessageA(g_app.CurrentSortButton, RRB_REDRAW, 0, 0);
  }
  // The arrow shows the direction this sort uses. SortAscending holds 0 or -1, and any nonzero
  // value means ascending.
  const char* arrow = g_app.SortAscending ? "ARRWUP2S" : "ARRWDN2S";
  SendMessageA(button, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(arrow));
  SendMessageA(button, RRB_REDRAW, 0, 0);
  g_app.CurrentSortButton = button;
  SetFocus(g_app.TopicList);

  // The selection is kept as its text because its index changes in the sort; FindTopicRow finds it
  // again afterwards. No selection yields "", and then nothing is reselected.
  const std::string selected = SelectedTopicRow();
  SortTopicRows(g_app.TopicRows, g_app.TopicLast, ColumnOf(id), g_app.SortAscending != 0);
  // The direction toggles: -1 becomes 0 and 0 becomes -1. OpenForum sets -1, so a forum's first
  // click sorts ascending and a second click on any button sorts descending.
  g_app.SortAscending = g_app.SortAscending ? 0 : -1;

  const int32_t found =
      selected.empty() ? -1 : FindTopicRow(g_app.TopicRows, g_app.TopicLast, selected);
  GiveRowsToTopicList();
  if (found >= 0) {
    SendMessageA(g_app.TopicList, VLM_SETCURSEL, found, 0);
    SendMessageA(g_app.TopicList, VLM_SETTOPINDEX, found - 2, 0);
  }
  SendMessageA(g_app.TopicList, VLM_REFRESH, 0, 0);
  return 0;
}

}  // namespace

// previous_ holds the cursor that SetCursor replaced with the wait cursor.
WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}

// The cursor is set back once at most, so the destructor does not set it again after an early
// Restore.
void WaitCursor::Restore() {
  if (!restored_) SetCursor(previous_);
  restored_ = true;
}

int32_t SelectedTopicIndex() {
  if (!g_app.TopicList) return -1;
  const LRESULT selected = SendMessageA(g_app.TopicList, VLM_GETCURSEL, 0, 0);
  // A TopicLast of -1 means no rows, so every index fails the test. A selection past TopicLast or
  // past the vector's end also gives -1.
  if (selected < 0 || selected > g_app.TopicLast ||
      static_cast<size_t>(selected) >= g_app.TopicRows.size())
    return -1;
  return static_cast<int32_t>(selected);
}

std::string SelectedTopicRow() {
  const int32_t selected = SelectedTopicIndex();
  return selected < 0 ? std::string() : g_app.TopicRows[static_cast<size_t>(selected)];
}

void SetButtonCaption(HWND button, const std::string& text) {
  if (!button) return;
  SetWindowTextA(button, text.c_str());
  SendMessageA(button, RRB_REDRAW, 0, 0);
}

int32_t ReadForumIndex(int forum, std::vector<std::string>& rows) {
  const std::string path = ForumIndexPath(forum);
  if (!FileExists(path)) return 0;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return 0;
  try {
    return IndexBytesToRows(bytes, forum, rows);
  } catch (const std::bad_alloc&) {
    return 0;  // an index too large for memory lists nothing and keeps what was shown
  }
}

void GiveRowsToTopicList() {
  if (!g_app.TopicList) return;
  // The list receives row 0's address, so the vector keeps at least one element even when no row
  // is listed.
  if (g_app.TopicRows.empty()) g_app.TopicRows.emplace_back();
  SendMessageA(g_app.TopicList, VLM_SETDATA, reinterpret_cast<WPARAM>(g_app.TopicRows.data()),
               g_app.TopicLast);
}

void ShowTopicCount(int32_t count) {
  SetButtonCaption(g_app.SortButtons[0], PlainNumber(count) + " Topic(s)");
}

void ResetSortArrow() {
  if (g_app.CurrentSortButton) {
    SendMessageA(g_app.CurrentSortButton, RRB_SETIMAGE, 0, 0);
    SendMessageA(g_app.CurrentSortButton, RRB_REDRAW, 0, 0);
  }
  g_app.CurrentSortButton = SortButton(IDC_SORT_DATE);
}

int32_t OpenForum(int forum) {
  WaitCursor wait;
  g_app.SortAscending = -1;

  // Rows are read into a fresh array so that a refused forum leaves the list showing the
  // previous forum's rows, still alive where the list points.
  std::vector<std::string> rows;
  const int32_t last = ReadForumIndex(forum, rows);
  ResetSortArrow();

  // A single line is listed only for Favorites; a Favorites index without any complete line
  // lists nothing rather than whatever was shown before.
  const bool favorites = forum == kFavoritesForum && FileExists(kFavoritesIndexFile);
  if (last == 0 && !favorites) {
    wait.Restore();
    MessageBoxA(g_app.MainWindow, "This forum could not be opened.\r\nPlease, select another forum.",
                "Sorry!", MB_OK | MB_ICONWARNING);
    return g_app.TopicLast;
  }
  // With no rows read, only Favorites gets here. The single empty row gives the list an address,
  // and TopicLast -1 lists nothing. One complete line gives last 0 and TopicLast 0, one row.
  if (rows.empty()) {
    rows.emplace_back();
    g_app.TopicLast = -1;
  } else {
    g_app.TopicLast = last;
  }
  g_app.TopicRows.swap(rows);
  GiveRowsToTopicList();
  SendMessageA(g_app.TopicList, VLM_REFRESH, 0, 0);
  EmptyViewer();
  SetButtonCaption(g_app.Status, "");
  LayoutListPanel();
  // TopicLast -1 shows "0 Topic(s)".
  ShowTopicCount(g_app.TopicLast + 1);
  return g_app.TopicLast;
}

LRESULT CALLBACK ListPanelProc(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Button clicks carry notification code 0 (BN_CLICKED); any other code is swallowed here
    // rather than passed to the previous procedure.
    if (code != 0) return 0;  // the topic list's notifications stop here
    // A WM_COMMAND from a menu or accelerator has no control handle in lParam, so the button is
    // looked up by its id.
    if (id >= IDC_SORT_TOPIC && id <= IDC_SORT_FORUM)
      return SortByButton(reinterpret_cast<HWND>(lParam) ? reinterpret_cast<HWND>(lParam)
                                                          : SortButton(id),
                          id);
  }
  return CallPreviousProc(panel, msg, wParam, lParam);
}

}  // namespace sorvane

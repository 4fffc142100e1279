// RunSearch over the main window: the one file of the search that knows the application
// record. It reads the query and the options, resets the list and labels, hands the search to
// the progress dialog or runs it under a wait cursor, and installs the rows found.
#include "search/search_engine.h"

#include "app/app_state.h"
#include "app/control_ids.h"
#include "app/main_window.h"
#include "archive/message_view.h"
#include "archive/topic_listing.h"
#include "base/decimal_text.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "search/progress_dialog.h"
#include "search/query_match.h"
#include "search/search_pump.h"
#include "search/search_results.h"
#include "search/search_run.h"

namespace sorvane {

namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

int32_t SelectedIndex(HWND combo) {
  return static_cast<int32_t>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

int ListWidth() {
  RECT client = {};
  if (g_app.TopicList) GetClientRect(g_app.TopicList, &client);
  return client.right;
}

bool IsMarked(int forum) {
  return SendMessageA(g_app.ForumList, LB_GETITEMDATA, forum - 1, 0) != 0;
}

// The window disabled, the query in the history, the options read, the list, viewer and
// labels emptied; returns the search they ask for.
SearchRequest BeginSearch(const std::string& query, int32_t& scope, int& listWidth) {
  listWidth = ListWidth();
  EnableWindow(g_app.MainWindow, FALSE);
  PumpWaitingMessages();
  AppState::SearchState& s = g_app.Search;
  s.SearchAborted = 0;
  // The old rows go (the list forgets them first); from here the rows are the rows found.
  if (g_app.TopicList) SendMessageA(g_app.TopicList, VLM_SETDATA, 0, -1);
  g_app.TopicRows.clear();
  g_app.TopicLast = -1;
  AddToHistory(g_app.MainWindow, IDC_QUERY, query);
  PumpWaitingMessages();

  s.MatchMode = SelectedIndex(g_app.MatchMode);
  s.SearchField = SelectedIndex(g_app.SearchField);
  s.SearchScope = scope = SelectedIndex(g_app.Scope);

  ResetSortArrow();
  if (g_app.TopicList) SendMessageA(g_app.TopicList, VLM_REFRESH, 0, 0);
  // An empty viewer with nothing to undo or redo stays as it is: emptying it repaints it.
  if (g_app.Viewer && (SendMessageA(g_app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0 ||
                       SendMessageA(g_app.Viewer, EDM_GETUNDOCOUNT, 0, 0) != 0 ||
                       SendMessageA(g_app.Viewer, EDM_GETREDOCOUNT, 0, 0) != 0))
    EmptyViewer();
  if (GetWindowTextLengthA(g_app.Status) != 0) SetButtonCaption(g_app.Status, "");
  // The header follows the list's width, which changes only when its scroll bar comes or goes.
  if (ListWidth() != listWidth) LayoutListPanel();
  listWidth = ListWidth();
  PumpWaitingMessages();
  SetButtonCaption(g_app.SortButtons[0], "0 Topics");

  SearchRequest request;
  request.folder = g_app.ProgramDir;
  request.forums = ForumsInScope(request.folder, scope, IsMarked);
  request.query = query;
  request.matchMode = s.MatchMode;
  request.field = s.SearchField;
  return request;
}

// The rows found installed (unless the list shows them already), the window enabled, focus
// and beep.
void EndSearch(bool cancelled, bool listCurrent, int listWidth) {
  g_app.Search.SearchAborted = cancelled ? 1 : 0;
  g_app.TopicLast = static_cast<int32_t>(g_app.TopicRows.size()) - 1;
  if (g_app.TopicRows.empty()) g_app.TopicRows.emplace_back();  // the list's row 0
  GiveRowsToTopicList();
  if (!listCurrent && g_app.TopicList) SendMessageA(g_app.TopicList, VLM_REFRESH, 0, 0);
  if (TextOf(g_app.SortButtons[0]) != PlainNumber(g_app.TopicLast + 1) + " Topic(s)")
    ShowTopicCount(g_app.TopicLast + 1);
  if (ListWidth() != listWidth) LayoutListPanel();
  PumpWaitingMessages();
  EnableWindow(g_app.MainWindow, TRUE);
  PumpWaitingMessages();

  if (g_app.TopicLast >= 0) {
    SetFocus(g_app.TopicList);
    if (g_app.Settings.Ping != 0 && !cancelled) MessageBeep(MB_OK);
  } else {
    if (!cancelled) MessageBeep(static_cast<UINT>(-1));
    SetFocus(g_app.Query);
  }
}

}  // namespace

void RunSearch() {
  if (!g_app.MainWindow || !IsWindowEnabled(g_app.MainWindow)) return;
  const std::string query = TextOf(g_app.Query);
  if (!HasQueryText(query)) {
    SetFocus(g_app.Query);
    return;
  }
  bool cancelled = false, listCurrent = false;
  int listWidth = ListWidth();
  try {
    int32_t scope = 0;
    const SearchRequest request = BeginSearch(query, scope, listWidth);
    const bool wholeMessages = request.field == kFieldEntireMessage;
    TopicListResults results(g_app.TopicList, g_app.SortButtons[0], g_app.TopicRows,
                             wholeMessages);
    if (wholeMessages) {
      // A single forum without its data file leaves the title as it is.
      const bool announceTotal = scope == 0 || !request.forums.empty();
      cancelled = ShowSearchProgress(g_app.MainWindow, request, results, announceTotal).cancelled;
    } else {
      WaitCursor wait;
      cancelled = RunSearchOver(request, results).cancelled;
    }
    listCurrent = results.ListIsCurrent();
  } catch (...) {
    // Out of memory part way: what was found so far is shown, and the window comes back.
  }
  EndSearch(cancelled, listCurrent, listWidth);
}

}  // namespace sorvane

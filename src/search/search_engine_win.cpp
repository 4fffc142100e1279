// Running a query: reading the options, the history, the forum loop, the subject and author
// search over the index, the chunked scan of the data file, and the result rows.
#include "search/search_engine.h"

#include <algorithm>
#include <new>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "app/main_window.h"
#include "ui/message_pump.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_files.h"
#include "archive/index_line.h"
#include "archive/message_view.h"
#include "archive/topic_listing.h"
#include "base/ansi_case.h"
#include "base/file.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "controls/vlist/vlist.h"
#include "search/progress_count.h"
#include "search/progress_dialog.h"
#include "search/query_match.h"

namespace sorvane {

namespace {

// Result rows are added in steps, so that a long result does not reallocate per match.
constexpr int32_t kIndexRowsGrowth = 20;
constexpr int32_t kMessageRowsGrowth = 200;
constexpr LRESULT kHistoryLength = 20;

AppState::SearchState& Search() { return g_app.Search; }

std::string TextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::string ComboItem(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

// Gives the topic list rows 0..LAST of TopicRows.
void ShowRows(int32_t last) {
  if (!g_app.TopicList) return;
  SendMessageA(g_app.TopicList, VLM_SETDATA, reinterpret_cast<WPARAM>(g_app.TopicRows.data()),
               last);
}

void RefreshList() {
  if (g_app.TopicList) SendMessageA(g_app.TopicList, VLM_REFRESH, 0, 0);
}

int32_t SelectedIndex(HWND combo) {
  return static_cast<int32_t>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

// When TopicLast (the number found) has reached a multiple of GROWTH, makes room for GROWTH
// more rows; true when the rows may have moved.
bool GrowRows(int32_t growth) {
  if (g_app.TopicLast % growth != 0) return false;
  const size_t wanted = static_cast<size_t>(g_app.TopicLast) + static_cast<size_t>(growth) + 1;
  if (g_app.TopicRows.size() < wanted) g_app.TopicRows.resize(wanted);
  return true;
}

void StoreIndexMatch(const std::string& row) {
  if (GrowRows(kIndexRowsGrowth)) ShowRows(g_app.TopicLast);
  g_app.TopicRows[static_cast<size_t>(g_app.TopicLast)] = row;
  if (g_app.TopicLast < 6) {
    ShowRows(g_app.TopicLast);
    RefreshList();
    ShowTopicCount(g_app.TopicLast + 1);
  }
  ++g_app.TopicLast;
  if (g_app.TopicLast % 10 == 0) ShowTopicCount(g_app.TopicLast);
}

int32_t SearchIndexField(int field) {
  const std::vector<std::string>& rows = Search().ForumIndexLines;
  int32_t count = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string text(TabField(rows[i], field));
    UpperCaseAnsi(text);
    if (TextMatches(text, Search().QueryWords, Search().MatchMode)) {
      StoreIndexMatch(rows[i]);
      ++count;
    }
    if (i % 10 == 0) PumpOneMessage();
  }
  return count;
}

void StoreMessageMatch(HWND progressDialog, const std::string& row) {
  if (GrowRows(kMessageRowsGrowth)) ShowRows(std::min(g_app.TopicLast - 1, 5));
  g_app.TopicRows[static_cast<size_t>(g_app.TopicLast)] = row;
  ++g_app.TopicLast;
  if (!ShowsFoundCount(g_app.TopicLast)) return;
  if (g_app.TopicLast < 15) {
    ShowRows(g_app.TopicLast - 1);
    RefreshList();
  }
  if (progressDialog) {
    const std::string count = FoundCountText(g_app.TopicLast);
    SetDlgItemTextA(progressDialog, IDC_PROGRESS_FOUND, ("Found:" + count).c_str());
    SetButtonCaption(g_app.SortButtons[0], count);
  }
}

int32_t SearchMessages(HWND progressDialog, int forum, int32_t step) {
  File file = File::OpenForReading(ForumDataPath(forum));
  if (!file.IsOpen()) return 0;
  const int64_t fileLength = std::max<int64_t>(file.Size(), 0);
  const std::vector<std::string>& rows = Search().ForumIndexLines;
  const int32_t upper = static_cast<int32_t>(rows.size()) - 1;
  int32_t count = 0;
  for (int32_t c = 0; c <= upper; c += kChunkRows) {
    const ChunkPlan plan = PlanChunk(rows, c, fileLength);
    std::string text = file.ReadRange(plan.start, plan.length);
    SearchChunk(progressDialog, plan, text, step, count);
    if (Search().SearchAborted) break;
  }
  return count;
}

// Steps 2 to 9 of a search: the window disabled, the state reset, the query in the history,
// the options read, the list, viewer and labels emptied, the query words made.
void BeginSearch(const std::string& query) {
  EnableWindow(g_app.MainWindow, FALSE);
  PumpMessages();

  AppState::SearchState& s = Search();
  s.QueryWords.assign(1, std::string());
  s.ForumIndexLines.assign(1, std::string());
  s.SearchAborted = 0;
  // From here TopicLast counts the rows found; the list is told at once, as the old rows go.
  g_app.TopicRows.assign(1, std::string());
  g_app.TopicLast = 0;
  ShowRows(-1);

  AddToHistory(g_app.MainWindow, IDC_QUERY, query);
  PumpMessages();

  s.MatchMode = SelectedIndex(g_app.MatchMode);
  s.SearchField = SelectedIndex(g_app.SearchField);
  s.SearchScope = SelectedIndex(g_app.Scope);

  ResetSortArrow();
  ShowRows(-1);
  RefreshList();
  EmptyViewer();
  SetButtonCaption(g_app.Status, "");
  LayoutListPanel();
  PumpMessages();
  SetButtonCaption(g_app.SortButtons[0], "0 Topics");

  s.QueryWords = QueryWordsOf(query, s.MatchMode);
}

void SearchIndexes() {
  WaitCursor wait;
  const int32_t scope = Search().SearchScope;
  if (scope != 0) {
    SearchForum(nullptr, scope, 0);
    return;
  }
  for (int n = 1; n <= kForumCount; ++n)
    if (SendMessageA(g_app.ForumList, LB_GETITEMDATA, n - 1, 0) != 0) SearchForum(nullptr, n, 0);
}

// Steps 12 to 15: the rows found installed, the window enabled, focus and beep.
void EndSearch() {
  Search().QueryWords.assign(1, std::string());
  if (g_app.TopicLast != 0) {
    --g_app.TopicLast;
    g_app.TopicRows.resize(static_cast<size_t>(g_app.TopicLast) + 1);
  } else {
    g_app.TopicLast = -1;
  }
  GiveRowsToTopicList();
  RefreshList();
  ShowTopicCount(g_app.TopicLast + 1);
  LayoutListPanel();
  PumpMessages();
  EnableWindow(g_app.MainWindow, TRUE);
  PumpMessages();
  PumpOneMessage();

  const bool aborted = Search().SearchAborted != 0;
  if (g_app.TopicLast >= 0) {
    SetFocus(g_app.TopicList);
    if (g_app.Settings.Ping != 0 && !aborted) MessageBeep(MB_OK);
  } else {
    if (!aborted) MessageBeep(static_cast<UINT>(-1));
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
  try {
    BeginSearch(query);
    if (Search().SearchField == kFieldEntireMessage)
      ShowSearchProgress();
    else
      SearchIndexes();
  } catch (...) {
    // Out of memory part way: what was found so far is shown, and the window comes back.
    g_app.TopicLast = std::min<int32_t>(g_app.TopicLast,
                                        static_cast<int32_t>(g_app.TopicRows.size()) - 1);
  }
  EndSearch();
}

int32_t SearchForum(HWND progressDialog, int forum, int64_t totalBytes) {
  if (!FileExists(ForumDataPath(forum))) return 0;
  AppState::SearchState& s = Search();
  if (ReadForumIndex(forum, s.ForumIndexLines) == 0) return 0;
  const int32_t step = ProgressStep(totalBytes);
  switch (s.SearchField) {
    case kFieldEntireMessage:
      return SearchMessages(progressDialog, forum, step);
    case kFieldSubjectOnly:
      return SearchIndexField(kFieldSubject);
    case kFieldAuthorOnly:
      return SearchIndexField(kFieldAuthor);
    default:
      return 0;
  }
}

void SearchChunk(HWND progressDialog, const ChunkPlan& plan, std::string& chunkText,
                 int32_t step, int32_t& forumCount) {
  AppState::SearchState& s = Search();
  HWND bar = progressDialog ? GetDlgItem(progressDialog, IDC_PROGRESS_BAR) : nullptr;
  ScanChunk(plan, chunkText, s.QueryWords, s.MatchMode,
            [&](int32_t k, int64_t indexLength, bool matched) {
              if (progressDialog &&
                  CountScannedMessage(s.ProgressBytes, s.ProgressTicks, step, indexLength))
                SendMessageA(bar, PGB_STEPIT, 0, 0);
              if (matched) {
                StoreMessageMatch(progressDialog, s.ForumIndexLines[static_cast<size_t>(k)]);
                ++forumCount;
              }
              if (k % 5 == 0) PumpOneMessage();
            });
}

void AddToHistory(HWND dialog, int id, const std::string& text) {
  if (text.empty()) return;
  HWND combo = GetDlgItem(dialog, id);
  if (!combo) return;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (ComboItem(combo, i) == text) {
      SendMessageA(combo, CB_DELETESTRING, i, 0);
      break;
    }
  }
  const LRESULT before = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  if (before > kHistoryLength - 1) SendMessageA(combo, CB_DELETESTRING, before, 0);
}

}  // namespace sorvane

// Running a query: reading the options, the history, the forum loop, the subject and author
// search over the index, the chunked scan of the data file, and the result rows.
#include "search/search_engine.h"

#include <algorithm>
#include <new>

#include "app/main_window.h"
#include "archive/index_file.h"
#include "ui/control_ids.h"
#include "app/main_window.h"
#include "ui/message_pump.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "app/message_view.h"
#include "app/topic_listing.h"
#include "base/ansi_case.h"
#include "base/file.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "controls/vlist/vlist.h"
#include "search/progress_count.h"
#include "search/progress_dialog.h"
#include "search/query_match.h"

namespace sorvane {

namespace {

constexpr LRESULT kHistoryLength = 20;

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

void RefreshList(MainWindow& app) {
  if (app.TopicList) SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
}

int32_t SelectedIndex(HWND combo) {
  return static_cast<int32_t>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

void StoreIndexMatch(MainWindow& app, int forum, const std::string& line) {
  app.Topics.Append(forum, line);
  const int32_t found = app.Topics.Count();
  if (found <= 6) {
    app.Topics.Publish();
    RefreshList(app);
    ShowTopicCount(app, found);
  }
  if (found % 10 == 0) ShowTopicCount(app, found);
}

int32_t SearchIndexField(MainWindow& app, int forum, int field) {
  const std::vector<std::string>& rows = app.Search.ForumIndexLines;
  int32_t count = 0;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    std::string text(TabField(rows[i], field));
    UpperCaseAnsi(text);
    if (TextMatches(text, app.Search.QueryWords, app.Search.MatchMode)) {
      StoreIndexMatch(app, forum, rows[i]);
      ++count;
    }
    if (i % 10 == 0) PumpOneMessage();
  }
  return count;
}

void StoreMessageMatch(MainWindow& app, HWND progressDialog, int forum, const std::string& line) {
  app.Topics.Append(forum, line);
  const int32_t found = app.Topics.Count();
  if (!ShowsFoundCount(found)) return;
  if (found < 15) {
    app.Topics.Publish();
    RefreshList(app);
  }
  if (progressDialog) {
    const std::string count = FoundCountText(found);
    SetDlgItemTextA(progressDialog, IDC_PROGRESS_FOUND, ("Found:" + count).c_str());
    SetButtonCaption(app.SortButtons[0], count);
  }
}

int32_t SearchMessages(MainWindow& app, HWND progressDialog, int forum, int32_t step) {
  File file = File::OpenForReading(app.DataPath(forum));
  if (!file.IsOpen()) return 0;
  const int64_t fileLength = std::max<int64_t>(file.Size(), 0);
  const std::vector<std::string>& rows = app.Search.ForumIndexLines;
  const int32_t upper = static_cast<int32_t>(rows.size()) - 1;
  int32_t count = 0;
  for (int32_t c = 0; c <= upper; c += kChunkRows) {
    const ChunkPlan plan = PlanChunk(rows, c, fileLength);
    std::string text = file.ReadRange(plan.start, plan.length);
    SearchChunk(app, progressDialog, forum, plan, text, step, count);
    if (app.Search.SearchAborted) break;
  }
  return count;
}

// Steps 2 to 9 of a search: the window disabled, the state reset, the query in the history,
// the options read, the list, viewer and labels emptied, the query words made.
void BeginSearch(MainWindow& app, const std::string& query) {
  EnableWindow(app.Window, FALSE);
  PumpMessages();

  MainWindow::SearchState& s = app.Search;
  s.QueryWords.clear();
  s.ForumIndexLines.assign(1, std::string());
  s.SearchAborted = false;
  // The old rows go at once, and the list is told.
  app.Topics.Clear();

  AddToHistory(app.Window, IDC_QUERY, query);
  PumpMessages();

  s.MatchMode = SelectedIndex(app.MatchMode);
  s.SearchField = SelectedIndex(app.SearchField);
  s.SearchScope = SelectedIndex(app.Scope);

  ResetSortArrow(app);
  RefreshList(app);
  EmptyViewer(app);
  SetButtonCaption(app.Status, "");
  LayoutListPanel(app);
  PumpMessages();
  SetButtonCaption(app.SortButtons[0], "0 Topics");

  s.QueryWords = QueryWordsOf(query, s.MatchMode);
}

void SearchIndexes(MainWindow& app) {
  WaitCursor wait;
  const int32_t scope = app.Search.SearchScope;
  if (scope != 0) {
    SearchForum(app, nullptr, scope, 0);
    return;
  }
  for (int n = 1; n <= kForumCount; ++n)
    if (app.IsMarked(n)) SearchForum(app, nullptr, n, 0);
}

// Steps 12 to 15: the rows found shown, the window enabled, focus and beep.
void EndSearch(MainWindow& app) {
  app.Search.QueryWords.clear();
  app.Topics.Publish();
  RefreshList(app);
  ShowTopicCount(app, app.Topics.Count());
  LayoutListPanel(app);
  PumpMessages();
  EnableWindow(app.Window, TRUE);
  PumpMessages();
  PumpOneMessage();

  const bool aborted = app.Search.SearchAborted;
  if (!app.Topics.Empty()) {
    SetFocus(app.TopicList);
    if (app.Settings.Ping && !aborted) MessageBeep(MB_OK);
  } else {
    if (!aborted) MessageBeep(static_cast<UINT>(-1));
    SetFocus(app.Query);
  }
}

}  // namespace

void RunSearch(MainWindow& app) {
  if (!app.Window || !IsWindowEnabled(app.Window)) return;
  const std::string query = TextOf(app.Query);
  if (!HasQueryText(query)) {
    SetFocus(app.Query);
    return;
  }
  try {
    BeginSearch(app, query);
    if (app.Search.SearchField == kFieldEntireMessage)
      ShowSearchProgress(app);
    else
      SearchIndexes(app);
  } catch (const std::bad_alloc&) {
    // Out of memory part way: what was found so far is shown, and the window comes back.
  }
  EndSearch(app);
}

int32_t SearchForum(MainWindow& app, HWND progressDialog, int forum, int64_t totalBytes) {
  MainWindow::SearchState& s = app.Search;
  std::string bytes;
  if (ReadIndexFile(app.IndexPath(forum), &bytes) != IndexRead::Read) return 0;
  if (!FileExists(app.DataPath(forum))) return 0;
  const std::vector<std::string_view> lines = IndexFileLines(bytes);
  if (lines.size() < 2) return 0;
  s.ForumIndexLines.assign(lines.begin(), lines.end());
  s.ForumIndexLines.emplace_back();
  const int32_t step = ProgressStep(totalBytes);
  switch (s.SearchField) {
    case kFieldEntireMessage:
      return SearchMessages(app, progressDialog, forum, step);
    case kFieldSubjectOnly:
      return SearchIndexField(app, forum, kFieldSubject);
    case kFieldAuthorOnly:
      return SearchIndexField(app, forum, kFieldAuthor);
    default:
      return 0;
  }
}

void SearchChunk(MainWindow& app, HWND progressDialog, int forum, const ChunkPlan& plan,
                 std::string& chunkText, int32_t step, int32_t& forumCount) {
  MainWindow::SearchState& s = app.Search;
  HWND bar = progressDialog ? GetDlgItem(progressDialog, IDC_PROGRESS_BAR) : nullptr;
  ScanChunk(plan, chunkText, s.QueryWords, s.MatchMode,
            [&](int32_t k, int64_t indexLength, bool matched) {
              if (progressDialog &&
                  CountScannedMessage(s.ProgressBytes, s.ProgressTicks, step, indexLength))
                SendMessageA(bar, PGB_STEPIT, 0, 0);
              if (matched) {
                StoreMessageMatch(app, progressDialog, forum,
                                  s.ForumIndexLines[static_cast<size_t>(k)]);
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

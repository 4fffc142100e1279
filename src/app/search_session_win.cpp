// RunSearch over the main window: it reads the query and the options, resets the list and
// labels, hands the search to the progress dialog or runs it under a wait cursor, and lets the
// topic model show the rows found as they come.
#include "app/search_session.h"

#include <algorithm>
#include <vector>

#include "app/forum_list.h"
#include "app/import_session.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "app/settings.h"
#include "app/topic_listing.h"
#include "archive/forum_catalogue.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "dialogs/progress_dialog.h"
#include "search/progress_count.h"
#include "search/query_match.h"
#include "search/search_run.h"
#include "search/word_counts.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"
#include "ui/window_text.h"

namespace sorvane {

namespace {

int32_t SelectedIndex(HWND combo) {
  return static_cast<int32_t>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

int ListWidth(const MainWindow& app) {
  RECT client = {};
  if (app.TopicList) GetClientRect(app.TopicList, &client);
  return client.right;
}

// Every update of a search is followed by a pump, which paints the caption with the rest of
// the window instead of once more on its own.
void SetCaptionForPump(HWND button, const std::string& text) {
  if (!button) return;
  SetWindowTextA(button, text.c_str());
  InvalidateRect(button, nullptr, FALSE);
}

// The main window's side of a search: rows found go to the topic model, which the list shows,
// and the count goes on the Topic(s) button.
class TopicListResults : public SearchHost {
 public:
  // While a whole-message search runs (SIGNEDCOUNT) the count has a blank for its sign;
  // otherwise, and at the end, it is a plain number.
  TopicListResults(MainWindow& app, bool signedCount) : app_(app), signedCount_(signedCount) {
    // Rows the list shows at once: they are rarely higher than 20 pixels.
    RECT client = {};
    if (app_.TopicList) GetClientRect(app_.TopicList, &client);
    pageRows_ = std::max<int32_t>(1, client.bottom / 20);
    if (app_.SortButtons[0]) buttonText_ = WindowText(app_.SortButtons[0]);
  }

  void ForumStarted(int) override {}

  void RowFound(const IndexEntry& row) override { app_.Topics.Append(row); }

  void ShowProgress(const SearchProgress& progress) override {
    const int32_t found = app_.Topics.Count();
    const int32_t shown = progress.done ? found : std::min(found, pageRows_);
    // The list keeps the old rows until the first regular update (every ~30 ms): a search
    // that ends sooner changes it once, and one that does not shows its first rows then.
    const bool due = progress.done || NowMs() - startMs_ >= app_.SearchListHeldMs;
    // Until the end the list gets no more rows than it shows at once and keeps its scroll bar
    // as it was: the bar coming, going or changing would lay out the list and draw the bar
    // again at every update; it is set once, for all the rows, at the end.
    if (due && (shown != app_.Topics.Published() || !app_.Topics.ViewShowsTheseRows())) {
      app_.Topics.Publish(shown);
      if (app_.TopicList)
        SendMessageA(app_.TopicList, VLM_REFRESH, progress.done ? 0 : VLR_KEEPSCROLLBAR, 0);
      barKept_ = !progress.done;
    }
    std::string text = signedCount_ && !progress.done ? FoundCountText(progress.found)
                                                      : PlainNumber(progress.found) + " Topic(s)";
    if (text != buttonText_ && app_.SortButtons[0]) {
      SetCaptionForPump(app_.SortButtons[0], text);
      buttonText_ = std::move(text);
    }
  }

  // The main window is disabled while a search runs: nothing can cancel it there.
  bool Pump() override {
    PumpWaitingMessages();
    return false;
  }

  int64_t NowMs() override { return SteadyClockMs(); }

  // The list shows every row found, with its scroll bar (no refresh is due).
  bool ListIsCurrent() const {
    return !barKept_ && app_.Topics.ViewShowsTheseRows() &&
           app_.Topics.Published() == app_.Topics.Count();
  }

 private:
  MainWindow& app_;
  const bool signedCount_;
  const int64_t startMs_ = SteadyClockMs();
  int32_t pageRows_ = 0;    // rows the list is given at most while the search runs
  bool barKept_ = false;    // the list's scroll bar is still the one it had before
  std::string buttonText_;  // what the button was last given
};

// The window disabled, the query in the history, the options read, the list, viewer and
// labels emptied; returns the search they ask for.
SearchRequest BeginSearch(MainWindow& app, const std::string& query, int32_t& scope) {
  EnableWindow(app.Window, FALSE);
  PumpWaitingMessages();
  MainWindow::SearchState& s = app.Search;
  s.SearchAborted = false;
  // From here the rows are the rows found; the list shows the old ones a moment longer.
  app.Topics.StartOver();
  const std::wstring typed = WindowTextWide(app.Query);
  AddToHistory(app.Window, IDC_QUERY, typed);
  PumpWaitingMessages();

  s.MatchMode = SelectedIndex(app.MatchMode);
  s.SearchField = SelectedIndex(app.SearchField);
  s.SearchScope = scope = SelectedIndex(app.Scope);
  // As typed, every character: each forum is searched for it in its own encoding, and the
  // rows found show these words' hits (the old highlight goes with the old message).
  const std::string queryUtf8 = Utf8FromWide(typed);
  s.HitWords = QueryWordsAsTyped(queryUtf8, s.MatchMode);

  ResetSortArrow(app);
  // An empty viewer with nothing to undo or redo stays as it is: emptying it repaints it.
  if (app.Viewer && (SendMessageA(app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0 ||
                     SendMessageA(app.Viewer, EDM_GETUNDOCOUNT, 0, 0) != 0 ||
                     SendMessageA(app.Viewer, EDM_GETREDOCOUNT, 0, 0) != 0))
    EmptyViewer(app);
  if (GetWindowTextLengthA(app.Status) != 0) SetButtonCaption(app.Status, "");
  // The header follows the list's width, which changes when its scroll bar comes or goes with
  // the rows found: it is laid out again at the end, and only if the width changed.
  PumpWaitingMessages();
  SetCaptionForPump(app.SortButtons[0], "0 Topics");

  SearchRequest request;
  request.folder = app.ArchiveDir;
  request.forums =
      ForumsInScope(request.folder, scope, [&app](int forum) { return app.IsMarked(forum); });
  // A forum being imported is searched once its import has ended, not half-way.
  request.forums.erase(std::remove_if(request.forums.begin(), request.forums.end(),
                                      [&app](const ScopeForum& f) {
                                        return IsForumBeingImported(app, f.forum);
                                      }),
                       request.forums.end());
  request.query = query;
  request.queryUtf8 = queryUtf8;
  request.matchMode = s.MatchMode;
  request.field = s.SearchField;
  request.countWords = CountsWords(s.MatchMode, s.HitWords.size());
  return request;
}

// The rows found shown (unless the list shows them already), the header laid out for the
// list's width if that is not HEADERWIDTH, the window enabled, focus and beep.
void EndSearch(MainWindow& app, bool cancelled, bool listCurrent, int headerWidth) {
  app.Search.SearchAborted = cancelled;
  app.Topics.Publish();
  if (!listCurrent && app.TopicList) SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
  const int32_t found = app.Topics.Count();
  // By thread: the threads of the rows found, placed by their references among each other.
  if (app.Settings.ThreadView && found > 0) ShowByThread(app, false);
  if (WindowText(app.SortButtons[0]) != PlainNumber(found) + " Topic(s)") ShowTopicCount(app, found);
  if (ListWidth(app) != headerWidth) LayoutListPanel(app);
  PumpWaitingMessages();
  EnableWindow(app.Window, TRUE);
  PumpWaitingMessages();

  if (found > 0) {
    SetFocus(app.TopicList);
    if (app.Settings.Ping && !cancelled) MessageBeep(MB_OK);
  } else {
    if (!cancelled) MessageBeep(static_cast<UINT>(-1));
    SetFocus(app.Query);
  }
}

// Why a search of several words found nothing or little: each word's count in the empty
// viewer, until a topic is shown.
void ShowWordCounts(MainWindow& app, const std::vector<int64_t>& counts) {
  const MainWindow::SearchState& s = app.Search;
  if (!app.Viewer || !ShowsWordCounts(app.Topics.Count(), counts)) return;
  ShowNoteInViewer(app, WordCountsText(s.HitWords, counts, app.Topics.Count(), s.SearchField));
}

}  // namespace

std::string SearchQueryText(const MainWindow& app) {
  return Ansi1252FromWide(WindowTextWide(app.Query));
}

void RunSearch(MainWindow& app) {
  if (!app.Window || !IsWindowEnabled(app.Window)) return;
  const std::string query = SearchQueryText(app);
  if (!HasQueryText(query)) {
    SetFocus(app.Query);
    return;
  }
  bool cancelled = false, listCurrent = false;
  std::vector<int> withoutIndex;
  std::vector<SkippedForum> skipped;
  std::vector<int64_t> wordCounts;
  const int headerWidth = ListWidth(app);
  // An index being built in the background waits while the search reads the forums.
  BackgroundIndexer::HoldOff holdOff(app.Indexer);
  // Whatever stops the search part way (running out of memory), what was found so far is
  // shown and the window comes back.
  GuardedCall<int>("search", 0, [&] {
    int32_t scope = 0;
    SearchRequest request = BeginSearch(app, query, scope);
    request.useIndex = app.UseSearchIndex;
    request.cache = &app.SearchFileCache;
    const bool wholeMessages = request.field == kFieldEntireMessage;
    TopicListResults results(app, wholeMessages);
    SearchOutcome outcome;
    if (wholeMessages) {
      // A single forum without its data file leaves the title as it is.
      const bool announceTotal = scope == 0 || !request.forums.empty();
      std::array<std::wstring, 16> names;
      for (int n = 0; n < 16; ++n) names[static_cast<size_t>(n)] = ForumNameWide(app, n);
      outcome = ShowSearchProgress(app.Window, request, results, announceTotal, names,
                                   app.MakeProgressDialogAtOnce);
    } else {
      WaitCursor wait;
      outcome = RunSearchOver(request, results);
    }
    cancelled = outcome.cancelled;
    withoutIndex = std::move(outcome.forumsWithoutIndex);
    skipped = std::move(outcome.skipped);
    wordCounts = std::move(outcome.wordCounts);
    listCurrent = results.ListIsCurrent();
    return 0;
  });
  EndSearch(app, cancelled, listCurrent, headerWidth);
  if (!cancelled) ShowWordCounts(app, wordCounts);
  // Indexes that could not be built are told, and, last, what the search could not read.
  for (const std::string& failure : app.Indexer.TakeFailures())
    RecordWindowError("search index", failure.c_str());
  if (!skipped.empty()) SetButtonCaption(app.Status, SkippedText(skipped));
  // The Favorites forum changes with every command and is small: it is always scanned.
  withoutIndex.erase(std::remove(withoutIndex.begin(), withoutIndex.end(), kFavoritesForum),
                     withoutIndex.end());
  if (app.UseSearchIndex && !withoutIndex.empty()) app.Indexer.Build(app.ArchiveDir, withoutIndex);
}

void PrepareSearchIndexes(MainWindow& app) {
  if (!app.UseSearchIndex) return;
  std::vector<int> forums;
  // The Favorites forum changes with every command and is always scanned.
  for (int n = 1; n <= kForumCount; ++n)
    if (n != kFavoritesForum && FileExists(JoinPath(app.ArchiveDir, ForumDataFileName(n))))
      forums.push_back(n);
  app.Indexer.ReadLinesAheadInto(&app.SearchFileCache);
  if (!forums.empty()) app.Indexer.Build(app.ArchiveDir, forums);
}

void AddToHistory(HWND dialog, int id, const std::wstring& text) {
  if (text.empty()) return;
  HWND combo = GetDlgItem(dialog, id);
  if (!combo) return;
  // Searching again for the latest query leaves the list as it is.
  if (ComboItemTextWide(combo, 0) == text) {
    if (SendMessageA(combo, CB_GETCURSEL, 0, 0) != 0) SendMessageA(combo, CB_SETCURSEL, 0, 0);
    return;
  }
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (ComboItemTextWide(combo, i) == text) {
      SendMessageA(combo, CB_DELETESTRING, i, 0);
      break;
    }
  }
  const LRESULT before = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  if (before >= static_cast<LRESULT>(kQueryHistoryLength))
    SendMessageA(combo, CB_DELETESTRING, before, 0);
}

}  // namespace sorvane

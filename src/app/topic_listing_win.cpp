// Listing a forum's topics and sorting them by the header buttons.
#include "app/topic_listing.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "app/import_session.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/message_refs.h"
#include "base/decimal_text.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"
#include "ui/control_ids.h"
#include "ui/subclass.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

HWND SortButton(const MainWindow& app, int id) {
  return app.SortButtons[static_cast<size_t>(id - IDC_SORT_TOPIC)];
}

// The deepest indent the thread view shows: deeper replies stand at this depth, so that a long
// exchange of two people stays readable.
constexpr int kMaxThreadIndent = 8;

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

// The current sort button loses its arrow. A button without one is left alone: redrawing it
// costs a paint for nothing.
void ClearSortArrow(MainWindow& app) {
  if (app.CurrentSortButton && app.SortArrowShown) {
    SendMessageA(app.CurrentSortButton, RRB_SETIMAGE, 0, 0);
    SendMessageA(app.CurrentSortButton, RRB_REDRAW, 0, 0);
  }
  app.SortArrowShown = false;
}

void ShowArrow(MainWindow& app, HWND button, bool ascending) {
  ClearSortArrow(app);
  const char* arrow = ascending ? "ARRWUP2S" : "ARRWDN2S";
  SendMessageA(button, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(arrow));
  SendMessageA(button, RRB_REDRAW, 0, 0);
  app.CurrentSortButton = button;
  app.SortArrowShown = true;
}

// Selects row SELECTED (when it is one) as the third visible row, and repaints the list.
void ShowSelection(MainWindow& app, int32_t selected) {
  if (selected >= 0) {
    SendMessageA(app.TopicList, VLM_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageA(app.TopicList, VLM_SETTOPINDEX, static_cast<WPARAM>(selected - 2), 0);
  }
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
}

LRESULT SortByButton(MainWindow& app, HWND button, int id) {
  if (app.Topics.Count() < 2) return 0;
  WaitCursor wait;
  ShowArrow(app, button, app.SortAscending);
  SetFocus(app.TopicList);

  const int32_t selected = app.Topics.Sort(ColumnOf(id), app.SortAscending, app.SelectedTopic());
  app.LastSort = {id, app.SortAscending};
  // The threads follow the direction of the last date sort.
  if (id == IDC_SORT_DATE) app.ThreadsAscending = app.SortAscending;
  app.Settings.ThreadView = false;
  app.SortAscending = !app.SortAscending;
  ShowSelection(app, selected);
  return 0;
}

LRESULT ThreadButtonClicked(MainWindow& app) {
  // A second click turns the threads round, as a second click on any header button does.
  if (app.Topics.Threaded()) app.ThreadsAscending = !app.ThreadsAscending;
  SetFocus(app.TopicList);
  ShowByThread(app);
  return 0;
}

void RefuseForum(MainWindow& app, WaitCursor& wait) {
  wait.Restore();
  MessageBoxA(app.Window, "This forum could not be opened.\r\nPlease, select another forum.",
              "Sorry!", MB_OK | MB_ICONWARNING);
}

LRESULT ListPanelMessage(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    MainWindow* app = MainWindow::From(panel);
    if (app && id == IDC_TOPIC_LIST && code == VLN_FOLD) {
      FoldSelectedThread(*app, ThreadFold::Toggle);
      return 0;
    }
    if (code != 0) return 0;  // the topic list's notifications stop here
    if (app && id == IDC_SORT_THREAD) return ThreadButtonClicked(*app);
    if (app && id >= IDC_SORT_TOPIC && id <= IDC_SORT_FORUM) {
      HWND button = reinterpret_cast<HWND>(lParam);
      return SortByButton(*app, button ? button : SortButton(*app, id), id);
    }
  }
  return CallPreviousProc(panel, msg, wParam, lParam);
}

}  // namespace

WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}

void WaitCursor::Restore() {
  if (!restored_) SetCursor(previous_);
  restored_ = true;
}

void SetButtonCaption(HWND button, const std::string& text) {
  if (!button) return;
  SetWindowTextA(button, text.c_str());
  SendMessageA(button, RRB_REDRAW, 0, 0);
}

void ShowTopicCount(MainWindow& app, int32_t count) {
  SetButtonCaption(app.SortButtons[0], PlainNumber(count) + " Topic(s)");
}

void ResetSortArrow(MainWindow& app) {
  ClearSortArrow(app);
  app.CurrentSortButton = SortButton(app, IDC_SORT_DATE);
  app.LastSort = {};
}

namespace {

// A forum being imported is not listed half-way: the list is emptied and the status label
// says why.
void ShowForumBeingImported(MainWindow& app, int forum) {
  app.Topics.SetForumRows(forum, {});
  app.Search.HitWords.clear();
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
  EmptyViewer(app);
  ShowTopicCount(app, 0);
  SetButtonCaption(app.Status, "Forum being imported");
}

}  // namespace

bool OpenForum(MainWindow& app, int forum) {
  if (IsForumBeingImported(app, forum)) {
    ShowForumBeingImported(app, forum);
    return false;
  }
  WaitCursor wait;
  BackgroundIndexer::HoldOff holdOff(app.Indexer);
  app.SortAscending = true;
  ResetSortArrow(app);

  std::string& bytes = app.IndexBuffer;
  const IndexRead read = ReadIndexFile(app.IndexPath(forum), &bytes);
  // A forum needs two lines at least. Favorites is the user's own collection: it is listed
  // with one line, and with none at all (no favourites yet, or the last one deleted).
  const bool favorites = forum == kFavoritesForum && read != IndexRead::Unreadable;
  const size_t lines = CountIndexLines(bytes, favorites);
  if (lines < 2 && !favorites) {
    RefuseForum(app, wait);
    return false;
  }
  // The model takes the file's bytes, which its rows point into, and hands back the memory of
  // the ones it had. Out of memory it is left empty, which the list then shows.
  app.Topics.SetForumIndex(forum, bytes, favorites);
  // A forum's rows are no search's: its messages show no hits.
  app.Search.HitWords.clear();
  if (static_cast<size_t>(app.Topics.Count()) != lines) {
    SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
    RefuseForum(app, wait);
    return false;
  }
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
  EmptyViewer(app);
  SetButtonCaption(app.Status, "");
  LayoutListPanel(app);
  ShowTopicCount(app, app.Topics.Count());
  if (app.Settings.ThreadView) {
    ShowByThread(app, false);
  } else {
    // A timer comes after the list's painting: the copy for the worker waits until then.
    SetTimer(app.Window, kPrepareThreadsTimer, 0, nullptr);
  }
  return true;
}

void PrepareThreads(MainWindow& app) {
  KillTimer(app.Window, kPrepareThreadsTimer);
  if (app.Topics.Threaded() || app.Topics.ThreadsBuilt() || app.Topics.Count() < 2) return;
  try {
    app.PreparedThreads.Prepare(app.Topics.Generation(), app.Topics.CopyForThreads(),
                                app.ArchiveDir);
  } catch (const std::bad_alloc&) {
    // The thread view builds them when asked, as it would without the worker.
  }
}

void ShowByThread(MainWindow& app, bool keepSelection) {
  WaitCursor wait;
  ShowArrow(app, SortButton(app, IDC_SORT_THREAD), app.ThreadsAscending);
  app.Settings.ThreadView = true;
  if (!app.Topics.ThreadsBuilt()) {
    // Built ahead for this listing (waiting for the worker if it is still at it), or here.
    ThreadList prepared;
    if (app.PreparedThreads.Take(app.Topics.Generation(), &prepared))
      app.Topics.AdoptThreads(app.Topics.Generation(), std::move(prepared));
  }
  ArchiveRefs refs(app.ArchiveDir);
  const int32_t selected = app.Topics.ShowThreads(
      [&refs](int forum, int64_t number) { return refs.Find(forum, number); },
      app.ThreadsAscending, keepSelection ? app.SelectedTopic() : -1);
  ShowSelection(app, selected);
}

void ToggleThreadView(MainWindow& app) {
  if (!app.Topics.Threaded()) {
    ShowByThread(app);
    return;
  }
  // Back to the sort shown before, or to the order the rows came in.
  app.Settings.ThreadView = false;
  if (app.LastSort.id != 0 && app.Topics.Count() >= 2) {
    app.SortAscending = app.LastSort.ascending;
    SortByButton(app, SortButton(app, app.LastSort.id), app.LastSort.id);
    return;
  }
  WaitCursor wait;
  ResetSortArrow(app);
  ShowSelection(app, app.Topics.Unsort(app.SelectedTopic()));
}

bool FoldSelectedThread(MainWindow& app, ThreadFold how) {
  const int32_t selected = app.SelectedTopic();
  if (!app.Topics.Threaded() || selected < 0) return false;
  bool fold = how == ThreadFold::Fold;
  if (how == ThreadFold::Toggle) fold = !app.Topics.ShownPlace(selected).collapsed;
  const int32_t head = app.Topics.SetThreadCollapsed(selected, fold);
  if (head < 0) return false;
  SendMessageA(app.TopicList, VLM_SETCURSEL, static_cast<WPARAM>(head), 0);
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
  return true;
}

VListRow ThreadRow(const MainWindow& app, int32_t index, VListRow row) {
  if (!app.Topics.ShownThreaded()) return row;
  const ThreadList::Place place = app.Topics.ShownPlace(index);
  row.indent = std::min(place.depth, kMaxThreadIndent);
  row.fold = !place.heads       ? VListRow::Fold::Leaf
             : place.collapsed ? VListRow::Fold::Folded
                               : VListRow::Fold::Open;
  row.hidden = place.hidden;
  return row;
}

LRESULT CALLBACK ListPanelProc(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<LRESULT>("topic list panel", 0,
                              [&] { return ListPanelMessage(panel, msg, wParam, lParam); });
}

}  // namespace sorvane

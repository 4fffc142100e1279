// Listing a forum's topics and sorting them by the header buttons.
#include "app/topic_listing.h"

#include <string>
#include <utility>

#include "app/import_session.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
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

LRESULT SortByButton(MainWindow& app, HWND button, int id) {
  if (app.Topics.Count() < 2) return 0;
  WaitCursor wait;
  ClearSortArrow(app);
  const char* arrow = app.SortAscending ? "ARRWUP2S" : "ARRWDN2S";
  SendMessageA(button, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(arrow));
  SendMessageA(button, RRB_REDRAW, 0, 0);
  app.CurrentSortButton = button;
  app.SortArrowShown = true;
  SetFocus(app.TopicList);

  const int32_t selected = app.Topics.Sort(ColumnOf(id), app.SortAscending, app.SelectedTopic());
  app.SortAscending = !app.SortAscending;
  if (selected >= 0) {
    SendMessageA(app.TopicList, VLM_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageA(app.TopicList, VLM_SETTOPINDEX, static_cast<WPARAM>(selected - 2), 0);
  }
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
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
    if (code != 0) return 0;  // the topic list's notifications stop here
    MainWindow* app = MainWindow::From(panel);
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
  return true;
}

LRESULT CALLBACK ListPanelProc(HWND panel, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<LRESULT>("topic list panel", 0,
                              [&] { return ListPanelMessage(panel, msg, wParam, lParam); });
}

}  // namespace sorvane

// The main window's commands: editing commands routed to the viewer or the query box, the
// word-wrap and grid-line toggles, find in text (F3, Shift+F3), the steps from topic to topic
// (Ctrl+Down, Ctrl+Up), and closing.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialog_hosts.h"
#include "ui/control_ids.h"
#include "ui/window_text.h"
#include "app/main_window.h"
#include "app/favorites.h"
#include "app/found_hits.h"
#include "app/import_session.h"
#include "app/message_view.h"
#include "controls/edit/edm32edit.h"
#include "ui/print_text.h"
#include "ui/wide_text.h"
#include "base/ansi_text.h"
#include "dialogs/config_dialog.h"
#include "dialogs/info_dialog.h"
#include "search/query_match.h"
#include "app/search_session.h"
#include "app/topic_listing.h"

namespace sorvane {

namespace {

enum class Target { None, Viewer, QueryEdit };

Target FocusedTarget(const MainWindow& app) {
  HWND focus = GetFocus();
  if (focus && focus == app.Viewer) return Target::Viewer;
  if (focus && app.Query && focus == GetWindow(app.Query, GW_CHILD)) return Target::QueryEdit;
  return Target::None;
}

// Sends MSG to whichever of the two has the focus; a message of 0 means "nothing" there.
void Route(const MainWindow& app, UINT viewerMsg, WPARAM viewerW, LPARAM viewerL,
           UINT queryMsg, WPARAM queryW, LPARAM queryL) {
  switch (FocusedTarget(app)) {
    case Target::Viewer:
      if (viewerMsg) SendMessageA(app.Viewer, viewerMsg, viewerW, viewerL);
      break;
    case Target::QueryEdit:
      if (queryMsg) SendMessageA(GetWindow(app.Query, GW_CHILD), queryMsg, queryW, queryL);
      break;
    case Target::None:
      break;
  }
}

bool EditingCommand(MainWindow& app, int id) {
  switch (id) {
    case IDM_UNDO:
      Route(app, EDM_UNDO, 0, 1, WM_UNDO, 0, 0);
      return true;
    case IDM_REDO:
      Route(app, EDM_REDO, 0, 1, 0, 0, 0);
      return true;
    case IDM_CUT:
      Route(app, WM_CUT, 0, 0, WM_CUT, 0, 0);
      return true;
    case IDM_COPY:
    case IDM_COPY_ALL:
      Route(app, EDM_COPY, 0, 0, WM_COPY, 0, 0);
      return true;
    case IDM_DELETE:
      Route(app, WM_CLEAR, 0, 0, WM_CLEAR, 0, 0);
      return true;
    case IDM_PASTE:
      if (FocusedTarget(app) == Target::Viewer) {
        SendMessageA(app.Viewer, EDM_PASTE, 0, 0);
        SendMessageA(app.Viewer, EDM_REFRESH, 0, -1);
      } else {
        Route(app, 0, 0, 0, WM_PASTE, 0, 0);
      }
      return true;
    case IDM_SELECT_ALL:
      Route(app, EM_SETSEL, 0, -1, EM_SETSEL, 0, -1);
      return true;
    case IDM_PRINT:
      if (FocusedTarget(app) == Target::Viewer) {
        const bool selection = SendMessageA(app.Viewer, EDM_GETSELLENGTH, 0, 0) != 0;
        PrintText(edmTxtGet(app.Viewer, selection ? TRUE : FALSE), app.ShownMessageUtf8);
      }
      return true;
    default:
      return false;
  }
}

void ToggleGridLines(MainWindow& app) {
  const bool on = SendMessageA(app.Viewer, EDM_GETGRIDLINES, 0, 0) != 0;
  app.Settings.GridLines = !on;
  SendMessageA(app.Viewer, EDM_SETGRIDLINES, app.Settings.GridLines ? 1 : 0, 1);
}

void ToggleWordWrap(MainWindow& app) {
  if (SendMessageA(app.Viewer, EDM_GETMODIFY, 0, 0)) {
    const int answer = MessageBoxA(
        app.Window,
        "Note: Word wrap on/off is static, so the editor has to reload \r\n"
        "selected topic. All changes to current text will thereby be lost. \r\n\r\n"
        "Do you want to continue?",
        "Text has been changed...", MB_YESNO | MB_ICONWARNING);
    if (answer == IDNO) {
      const bool on = SendMessageA(app.Viewer, EDM_GETWORDWRAP, 0, 0) != 0;
      SendMessageA(app.WordWrapBox, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    }
  }
  const bool on = SendMessageA(app.Viewer, EDM_GETWORDWRAP, 0, 0) != 0;
  app.Settings.WordWrap = !on;
  SendMessageA(app.Viewer, EDM_SETWORDWRAP, app.Settings.WordWrap ? 1 : 0, 0);
  SendMessageA(app.WordWrapBox, BM_SETCHECK,
               app.Settings.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowSelectedTopic(app);
}

// F3 (FORWARD) and Shift+F3: in a search's results from hit to hit and topic to topic, else
// the query's words in the shown message.
void FindInTextCommand(MainWindow& app, bool forward) {
  if (StepThroughHits(app, forward)) return;
  if (SendMessageA(app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0) {
    FindInViewer(app, forward);
    return;
  }
  MessageBeep(static_cast<UINT>(-1));
  SetFocus(!app.Topics.Empty() ? app.TopicList : app.Query);
}

}  // namespace

void FindInViewer(MainWindow& app, bool forward) {
  std::string query = WindowTextUtf8(app.Query);
  if (!HasQueryText(query)) {
    SetFocus(app.Query);
    return;
  }
  const int mode = static_cast<int>(SendMessageA(app.MatchMode, CB_GETCURSEL, 0, 0));
  std::vector<std::string> words{query};
  if (mode == kMatchAllWords || mode == kMatchAnyWord) words = BlankSeparatedWords(query);
  // A Windows-1252 message is looked through for the words that code page holds: one it
  // lacks is in no such text (and is never looked for as "?").
  if (!app.ShownMessageUtf8) {
    words = AnsiWordsOf(words);
    std::string ansi;
    query = NarrowUtf8ToAnsi(query, &ansi) ? ansi : std::string();
  }
  if (words.empty()) {
    MessageBeep(static_cast<UINT>(-1));
    SetFocus(app.Query);
    return;
  }
  // A single word is looked for as typed, blanks and all, when the code page holds it whole.
  if (words.size() == 1 && !query.empty()) words[0] = query;

  HWND viewer = app.Viewer;
  const BOOL backward = forward ? FALSE : TRUE;
  // One wrap-around at most: after the caret went to the top (or the end), a second miss
  // cannot happen while the words occur, but the loop is bounded all the same.
  for (int pass = 0; pass < 2; ++pass) {
    long hit = 0;
    size_t hitLength = 0;
    if (words.size() >= 2) {
      // Each word is looked for from the same place: forward from the caret, backward from
      // the start of the selection (before the hit found last); the nearest one wins.
      const LRESULT from = forward ? SendMessageA(viewer, EDM_GETCARETPOS, 0, 0)
                                   : std::min(SendMessageA(viewer, EDM_GETSELSTART, 0, 0),
                                              SendMessageA(viewer, EDM_GETSELEND, 0, 0));
      for (const std::string& word : words) {
        SendMessageA(viewer, EDM_SETCARETPOS, from, 0);
        const long p = edmTxtFind(viewer, word, backward, FALSE, FALSE, FALSE);
        if (p > 0 && (hit == 0 || (forward ? p < hit : p > hit))) {
          hit = p;
          hitLength = word.size();
        }
      }
    } else {
      hit = edmTxtFind(viewer, words[0], backward, FALSE, FALSE, FALSE);
      hitLength = words[0].size();
    }

    if (hit > 0) {
      PlaceInViewer(app, hit - 1, static_cast<long>(hitLength), true);
      return;
    }

    long count = 0;
    BOOL stopAfterCount = TRUE;
    if (words.size() >= 2) {
      for (const std::string& word : words) {
        count = edmTxtReplaceAll(viewer, word, "", FALSE, FALSE, stopAfterCount);
        if (count > 0) break;
      }
    } else {
      count = edmTxtReplaceAll(viewer, words[0], "", FALSE, FALSE, stopAfterCount);
    }
    if (count <= 0) {
      MessageBeep(static_cast<UINT>(-1));
      SetFocus(app.Query);
      return;
    }
    SendMessageA(viewer, EDM_SETCARETPOS,
                 forward ? 0 : SendMessageA(viewer, EDM_GETTEXTLENGTH, 0, 0), 0);
    MessageBeep(static_cast<UINT>(-1));
  }
}

bool OnMainCommand(MainWindow& app, int id, int code) {
  HWND window = app.Window;
  if (EditingCommand(app, id)) return true;
  switch (id) {
    case IDCANCEL:
    case IDC_EXIT:
      if (code != 0) return false;
      CloseMainWindow(app);
      return true;
    case IDM_IMPORT:
      ImportMailCommand(app);
      return true;
    case IDC_FIND:
      RunSearch(app);
      return true;
    case IDM_THREAD_VIEW:
      ToggleThreadView(app);
      return true;
    case IDC_FIND_IN_TEXT:
    case IDM_FIND_PREVIOUS:
      FindInTextCommand(app, id == IDC_FIND_IN_TEXT);
      return true;
    case IDM_NEXT_TOPIC:
    case IDM_PREVIOUS_TOPIC:
      StepTopic(app, id == IDM_NEXT_TOPIC);
      return true;
    case IDM_ADD_FAVORITE:
      AddFavorite(app);
      return true;
    case IDM_DELETE_FAVORITE:
      DeleteFavoriteCommand(app);
      return true;
    case IDM_GRIDLINES:
      ToggleGridLines(app);
      return true;
    case IDC_WORDWRAP:
      ToggleWordWrap(app);
      return true;
    case IDC_INFO:
      ShowInfoDialog(window, InfoDocumentRtf(app));
      SetFocus(app.Query);
      return true;
    case IDC_CONFIG: {
      MainConfigHost host(app);
      ShowConfigDialog(window, CurrentConfigValues(app), host);
      SetFocus(app.Query);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sorvane

// The main window's commands: editing commands routed to the viewer or the query box, the
// word-wrap and grid-line toggles, find in text (F3), and closing.
#include <windows.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialog_hosts.h"
#include "ui/control_ids.h"
#include "app/main_window.h"
#include "archive/favorites.h"
#include "archive/message_view.h"
#include "controls/edit/edm32edit.h"
#include "print/print_text.h"
#include "dialogs/config_dialog.h"
#include "dialogs/info_dialog.h"
#include "search/query_match.h"
#include "search/search_engine.h"

namespace sorvane {

namespace {

enum class Target { None, Viewer, QueryEdit };

Target FocusedTarget() {
  HWND focus = GetFocus();
  if (focus && focus == g_app.Viewer) return Target::Viewer;
  if (focus && g_app.Query && focus == GetWindow(g_app.Query, GW_CHILD)) return Target::QueryEdit;
  return Target::None;
}

// Sends MSG to whichever of the two has the focus; a message of 0 means "nothing" there.
void Route(UINT viewerMsg, WPARAM viewerW, LPARAM viewerL, UINT queryMsg, WPARAM queryW,
           LPARAM queryL) {
  switch (FocusedTarget()) {
    case Target::Viewer:
      if (viewerMsg) SendMessageA(g_app.Viewer, viewerMsg, viewerW, viewerL);
      break;
    case Target::QueryEdit:
      if (queryMsg) SendMessageA(GetWindow(g_app.Query, GW_CHILD), queryMsg, queryW, queryL);
      break;
    case Target::None:
      break;
  }
}

bool EditingCommand(int id) {
  switch (id) {
    case IDM_UNDO:
      Route(EDM_UNDO, 0, 1, WM_UNDO, 0, 0);
      return true;
    case IDM_REDO:
      Route(EDM_REDO, 0, 1, 0, 0, 0);
      return true;
    case IDM_CUT:
      Route(WM_CUT, 0, 0, WM_CUT, 0, 0);
      return true;
    case IDM_COPY:
    case IDM_COPY_ALL:
      Route(EDM_COPY, 0, 0, WM_COPY, 0, 0);
      return true;
    case IDM_DELETE:
      Route(WM_CLEAR, 0, 0, WM_CLEAR, 0, 0);
      return true;
    case IDM_PASTE:
      if (FocusedTarget() == Target::Viewer) {
        SendMessageA(g_app.Viewer, EDM_PASTE, 0, 0);
        SendMessageA(g_app.Viewer, EDM_REFRESH, 0, -1);
      } else {
        Route(0, 0, 0, WM_PASTE, 0, 0);
      }
      return true;
    case IDM_SELECT_ALL:
      Route(EM_SETSEL, 0, -1, EM_SETSEL, 0, -1);
      return true;
    case IDM_PRINT:
      if (FocusedTarget() == Target::Viewer) {
        const bool selection = SendMessageA(g_app.Viewer, EDM_GETSELLENGTH, 0, 0) != 0;
        PrintText(edmTxtGet(g_app.Viewer, selection ? TRUE : FALSE));
      }
      return true;
    default:
      return false;
  }
}

void ToggleGridLines() {
  const bool on = SendMessageA(g_app.Viewer, EDM_GETGRIDLINES, 0, 0) != 0;
  g_app.Settings.GridLines = on ? 0 : 1;
  SendMessageA(g_app.Viewer, EDM_SETGRIDLINES, g_app.Settings.GridLines, 1);
}

void ToggleWordWrap() {
  if (SendMessageA(g_app.Viewer, EDM_GETMODIFY, 0, 0)) {
    const int answer = MessageBoxA(
        g_app.MainWindow,
        "Note: Word wrap on/off is static, so the editor has to reload \r\n"
        "selected topic. All changes to current text will thereby be lost. \r\n\r\n"
        "Do you want to continue?",
        "Text has been changed...", MB_YESNO | MB_ICONWARNING);
    if (answer == IDNO) {
      const bool on = SendMessageA(g_app.Viewer, EDM_GETWORDWRAP, 0, 0) != 0;
      SendMessageA(g_app.WordWrapBox, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    }
  }
  const bool on = SendMessageA(g_app.Viewer, EDM_GETWORDWRAP, 0, 0) != 0;
  g_app.Settings.WordWrap = on ? 0 : 1;
  SendMessageA(g_app.Viewer, EDM_SETWORDWRAP, g_app.Settings.WordWrap, 0);
  SendMessageA(g_app.WordWrapBox, BM_SETCHECK,
               g_app.Settings.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowSelectedTopic();
}

void FindInTextCommand() {
  if (SendMessageA(g_app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0) {
    FindInViewer();
    return;
  }
  MessageBeep(static_cast<UINT>(-1));
  SetFocus(g_app.TopicLast > -1 ? g_app.TopicList : g_app.Query);
}

std::string QueryText() {
  const int length = GetWindowTextLengthA(g_app.Query);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int n = GetWindowTextA(g_app.Query, &text[0], length + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace

void FindInViewer() {
  const std::string query = QueryText();
  if (!HasQueryText(query)) {
    SetFocus(g_app.Query);
    return;
  }
  const int mode = static_cast<int>(SendMessageA(g_app.MatchMode, CB_GETCURSEL, 0, 0));
  std::vector<std::string> words{query};
  if (mode == kMatchAllWords || mode == kMatchAnyWord) words = BlankSeparatedWords(query);

  HWND viewer = g_app.Viewer;
  // One wrap-around at most: after the caret went to the top, a second miss cannot happen
  // while the words occur, but the loop is bounded all the same.
  for (int pass = 0; pass < 2; ++pass) {
    long hit = 0;
    size_t hitLength = 0;
    if (words.size() >= 2) {
      const LRESULT caret = SendMessageA(viewer, EDM_GETCARETPOS, 0, 0);
      for (const std::string& word : words) {
        SendMessageA(viewer, EDM_SETCARETPOS, caret, 0);
        const long p = edmTxtFind(viewer, word, FALSE, FALSE, FALSE, FALSE);
        if (p > 0 && (hit == 0 || p < hit)) {
          hit = p;
          hitLength = word.size();
        }
      }
    } else {
      hit = edmTxtFind(viewer, query, FALSE, FALSE, FALSE, FALSE);
      hitLength = query.size();
    }

    if (hit > 0) {
      SendMessageA(viewer, EDM_SETHSCROLL, 0, 0);
      SendMessageA(viewer, EDM_SETSEL, hit - 1, hit - 1 + static_cast<long>(hitLength));
      const LRESULT line = SendMessageA(viewer, EDM_GETCARETLINE, 0, 0);
      SendMessageA(viewer, EDM_SETTOPLINE, line - 2, 0);
      SendMessageA(viewer, EDM_REFRESH, 0, -1);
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
      count = edmTxtReplaceAll(viewer, query, "", FALSE, FALSE, stopAfterCount);
    }
    if (count <= 0) {
      MessageBeep(static_cast<UINT>(-1));
      SetFocus(g_app.Query);
      return;
    }
    SendMessageA(viewer, EDM_SETCARETPOS, 0, 0);
    MessageBeep(static_cast<UINT>(-1));
  }
}

bool OnMainCommand(HWND window, int id, int code) {
  if (EditingCommand(id)) return true;
  switch (id) {
    case IDCANCEL:
    case IDC_EXIT:
      if (code != 0) return false;
      DestroyWindow(window);
      return true;
    case IDC_FIND:
      RunSearch();
      return true;
    case IDC_FIND_IN_TEXT:
      FindInTextCommand();
      return true;
    case IDM_ADD_FAVORITE:
      AddFavorite();
      return true;
    case IDM_DELETE_FAVORITE:
      DeleteFavoriteCommand();
      return true;
    case IDM_GRIDLINES:
      ToggleGridLines();
      return true;
    case IDC_WORDWRAP:
      ToggleWordWrap();
      return true;
    case IDC_INFO:
      ShowInfoDialog(window, InfoDocumentRtf());
      SetFocus(g_app.Query);
      return true;
    case IDC_CONFIG: {
      MainConfigHost host;
      ShowConfigDialog(window, CurrentConfigValues(), host);
      SetFocus(g_app.Query);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sorvane

// The main window object, its procedure: window-level messages and the commands that close it.
#include <windows.h>

#include <algorithm>

#include "app/import_session.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "app/settings.h"
#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "base/version.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"
#include "ui/subclass.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

// The property of the main window that holds its object.
constexpr char kMainWindowProperty[] = "SorvaneMainWindow";

// The property by its atom: under Wine a look-up by name costs a second trip to its server, and
// one is made for nearly every message the main window and its subclassed controls get.
LPCSTR MainWindowPropertyKey() {
  static const ATOM atom = GlobalAddAtomA(kMainWindowProperty);
  return atom ? MAKEINTATOM(atom) : kMainWindowProperty;
}

// The main window found last, by its root window; forgotten when that window goes.
struct FoundMainWindow {
  HWND root = nullptr;
  MainWindow* app = nullptr;
};
thread_local FoundMainWindow g_found;

void ForgetFoundMainWindow(const MainWindow* app) {
  if (g_found.app == app) g_found = FoundMainWindow{};
}

// A window procedure's error shows on the status label, so that it is not lost.
void ShowRecordedError(const std::string& text, void* context) {
  MainWindow* app = static_cast<MainWindow*>(context);
  if (app && app->Status) {
    SetWindowTextA(app->Status, ("Error: " + text).c_str());
    SendMessageA(app->Status, RRB_REDRAW, 0, 0);
  }
}

INT_PTR OnInitDialog(HWND window, LPARAM lParam) {
  if (lParam != kControlsReady) {
    // The dialog is being created: it carries its object.
    MainWindow* app = reinterpret_cast<MainWindow*>(lParam);
    if (app) {
      app->Window = window;
      SetPropA(window, MainWindowPropertyKey(), reinterpret_cast<HANDLE>(app));
      SetWindowErrorListener(ShowRecordedError, app);
    }
    return TRUE;
  }
  if (MainWindow* app = MainWindow::From(window)) SetUpMainWindowControls(*app);
  PumpMessages();
  return TRUE;
}

INT_PTR OnSize(MainWindow& app, WPARAM wParam) {
  if (wParam != SIZE_MINIMIZED) {
    LayoutMainWindow(app);
    LayoutListPanel(app);
  }
  return TRUE;
}

INT_PTR OnPaletteChanged(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  return TRUE;
}

INT_PTR OnOwnerItem(MainWindow& app, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(IDC_FORUM_LIST) || !app.ForumList) return FALSE;
  SendMessageA(app.ForumList, msg, wParam, lParam);
  return TRUE;
}

INT_PTR OnDestroy(MainWindow& app) {
  // Whatever closes the window, no import goes on writing without it.
  StopImports(app);
  app.Indexer.Stop();
  if (!SaveMainWindowSettings(app)) {
    // Said once, at the end: the session's placement, options and history are lost.
    MessageBoxA(app.Window, SettingsNotSavedText(app.SettingsPath).c_str(), SORVANE_TITLE,
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  }
  HWND queryEdit = app.Query ? GetWindow(app.Query, GW_CHILD) : nullptr;
  for (HWND control : {app.MatchMode, app.SearchField, queryEdit, app.Query, app.ForumList,
                       app.ListPanel, app.TopicList, app.Viewer})
    RestoreSubclassedControl(control);
  if (app.Accelerators) DestroyAcceleratorTable(app.Accelerators);
  app.Accelerators = nullptr;
  return TRUE;
}

INT_PTR OnNcDestroy(MainWindow& app, HWND window) {
  RemovePropA(window, MainWindowPropertyKey());
  ForgetFoundMainWindow(&app);
  RemoveWindowErrorListener(&app);
  return FALSE;
}

INT_PTR OnActivateApp(MainWindow& app, WPARAM active) {
  if (!active) {
    app.SavedFocus = GetFocus();
  } else if (app.SavedFocus) {
    SetFocus(app.SavedFocus);
    app.SavedFocus = nullptr;
  } else if (app.Query) {
    SetFocus(app.Query);
  }
  return FALSE;
}

INT_PTR OnSysCommand(MainWindow& app, WPARAM wParam) {
  if ((wParam & 0xFFF0) != static_cast<WPARAM>(IDM_IMPORT)) return FALSE;
  ImportMailCommand(app);
  return TRUE;
}

INT_PTR Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog(window, lParam);
  MainWindow* app = MainWindow::From(window);
  if (!app) return FALSE;
  switch (msg) {
    case WM_SIZE:
      return OnSize(*app, wParam);
    case WM_PALETTECHANGED:
      return OnPaletteChanged(window);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return OnOwnerItem(*app, msg, wParam, lParam);
    case WM_COMMAND:
      return OnMainCommand(*app, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_ACTIVATEAPP:
      return OnActivateApp(*app, wParam);
    case WM_SYSCOMMAND:
      return OnSysCommand(*app, wParam);
    case WM_DROPFILES:
      ImportDroppedFiles(*app, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == kPrepareThreadsTimer) {
        PrepareThreads(*app);
        return TRUE;
      }
      if (wParam != kImportTimer) return FALSE;
      TickImports(*app);
      return TRUE;
    case kImportEndedMessage:
      TickImports(*app);
      return TRUE;
    case WM_DESTROY:
      return OnDestroy(*app);
    case WM_NCDESTROY:
      return OnNcDestroy(*app, window);
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("main window", FALSE,
                              [&] { return Dispatch(window, msg, wParam, lParam); });
}

void CloseMainWindow(MainWindow& app) {
  if (MayCloseDuringImports(app)) DestroyWindow(app.Window);
}

MainWindow::~MainWindow() {
  // Its window goes first: nothing may find this object through it afterwards.
  if (Window && IsWindow(Window)) DestroyWindow(Window);
  ForgetFoundMainWindow(this);
  if (RichEditModule) FreeLibrary(RichEditModule);
}

MainWindow* MainWindow::From(HWND window) {
  if (!window) return nullptr;
  HWND root = GetAncestor(window, GA_ROOTOWNER);
  if (root && root == g_found.root) return g_found.app;
  MainWindow* app = root ? reinterpret_cast<MainWindow*>(GetPropA(root, MainWindowPropertyKey()))
                         : nullptr;
  if (app) {
    g_found = FoundMainWindow{root, app};
    return app;
  }
  return reinterpret_cast<MainWindow*>(GetPropA(window, MainWindowPropertyKey()));
}

std::string MainWindow::IndexPath(int forum) const { return ArchiveDir + ForumIndexFileName(forum); }

std::string MainWindow::DataPath(int forum) const { return ArchiveDir + ForumDataFileName(forum); }

FavoritesFiles MainWindow::Favorites() const {
  return {IndexPath(kFavoritesForum), DataPath(kFavoritesForum)};
}

bool MainWindow::IsMarked(int forum) const {
  return ForumList && SendMessageA(ForumList, LB_GETITEMDATA, forum - 1, 0) != 0;
}

int64_t MainWindow::MarkedDataSize() const {
  // The total a search over all marked forums announces.
  return TotalDataSize(ForumsInScope(ArchiveDir, 0, [this](int forum) { return IsMarked(forum); }));
}

void MainWindow::ShowRows(int32_t last) {
  if (TopicList)
    SendMessageA(TopicList, VLM_SETROWSOURCE,
                 reinterpret_cast<WPARAM>(static_cast<const VListRowSource*>(this)),
                 static_cast<LPARAM>(last));
}

VListRow MainWindow::RowAt(int index) const {
  const IndexEntry& e = Topics.ShownRow(index);
  VListRow row;
  // A favourite's subject may carry the mark of its UTF-8 texts, which is no part of it.
  row.topic = e.forum == kFavoritesForum ? FavoriteSubject(e.subject) : e.subject;
  row.name = e.author;
  row.date = e.date;
  row.forum = e.forum;
  row.utf8 = Topics.TextEncoding(e) == ForumEncoding::kUtf8;
  return ThreadRow(*this, index, row);
}

bool MainWindow::SelectedForum(int* forum) const {
  const int32_t selected = SelectedTopic();
  if (selected < 0) return false;
  *forum = Topics.Row(selected).forum;
  return true;
}

int64_t MainWindow::FavoriteCount() const { return std::max<int64_t>(CountFavorites(Favorites()), 0); }

int32_t MainWindow::SelectedTopic() const {
  if (!TopicList) return -1;
  const LRESULT selected = SendMessageA(TopicList, VLM_GETCURSEL, 0, 0);
  return selected >= 0 && selected <= Topics.Last() ? static_cast<int32_t>(selected) : -1;
}

}  // namespace sorvane

// Start-up of the program: from the instance handle to the main window running modally.
#include <windows.h>

#include "app/forum_list.h"
#include "app/import_session.h"
#include "app/main_window.h"
#include "app/program_paths.h"
#include "app/search_session.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "archive/forum_catalogue.h"
#include "base/version.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/message_pump.h"
#include "ui/subclass.h"
#include "ui/wide_text.h"

namespace sorvane {

namespace {

std::string ExecutableDir(HINSTANCE instance) {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(instance, path, MAX_PATH);
  return ProgramDirOf(std::string(path, n));
}

void LoadRtfInfo(MainWindow& app) {
  app.RichEditModule = LoadLibraryA("RICHED32.DLL");
  if (!app.RichEditModule) return;
  HRSRC resource = FindResourceA(app.Instance, "RTFINFO", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!resource) return;
  HGLOBAL loaded = LoadResource(app.Instance, resource);
  DWORD size = SizeofResource(app.Instance, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes && size > 0) app.RtfInfoText.assign(static_cast<const char*>(bytes), size);
}

// Whether the saved position puts enough of the window's title bar on some monitor to take
// hold of it; a position off every screen would otherwise stay lost on every later run.
bool SavedPositionReachable(HWND main) {
  RECT r;
  GetWindowRect(main, &r);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  RECT bar = {r.left, r.top, r.right, r.top + caption};
  HMONITOR monitor = MonitorFromRect(&bar, MONITOR_DEFAULTTONULL);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoA(monitor, &info)) return false;
  const RECT& work = info.rcWork;
  return TitleBarReachable({r.left, r.top, r.right, r.bottom},
                           {work.left, work.top, work.right, work.bottom}, caption);
}

void CenterOnWorkArea(HWND main) {
  RECT r, work;
  GetWindowRect(main, &r);
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return;
  SetWindowPos(main, nullptr, work.left + ((work.right - work.left) - (r.right - r.left)) / 2,
               work.top + ((work.bottom - work.top) - (r.bottom - r.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateMainDialog(MainWindow& app) {
  const Settings& s = app.Settings;
  const DWORD style = WS_OVERLAPPEDWINDOW | DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE;
  const bool saved = s.X != 0;
  const short cx = static_cast<short>(saved ? s.W : kDefaultWidthDu);
  const short cy = static_cast<short>(saved ? s.H : kDefaultHeightDu);
  DialogTemplate dialog(style | (saved ? 0 : DS_CENTER), 0, 0, 0, cx, cy, SORVANE_TITLE, 8,
                        "MS Sans Serif");
  HWND main = CreateDialogIndirectParamA(app.Instance, dialog.Get(), nullptr, MainWindowProc,
                                         reinterpret_cast<LPARAM>(&app));
  if (!main || !saved) return main;
  // A template places the client area; the saved position is that of the whole window, as
  // shut-down writes it, so the window does not creep by its frame on every start.
  SetWindowPos(main, nullptr, DialogUnitsToPixelsX(main, s.X), DialogUnitsToPixelsY(main, s.Y),
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!SavedPositionReachable(main)) {
    // Centred at the default client size, as a first start places it.
    RECT client, window;
    GetClientRect(main, &client);
    GetWindowRect(main, &window);
    SetWindowPos(main, nullptr, 0, 0,
                 (window.right - window.left) - client.right +
                     DialogUnitsToPixelsX(main, kDefaultWidthDu),
                 (window.bottom - window.top) - client.bottom +
                     DialogUnitsToPixelsY(main, kDefaultHeightDu),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterOnWorkArea(main);
  }
  return main;
}

HWND AddComboList(HWND main, int id, int x, int y, int cx, int cy,
                  std::initializer_list<std::string> items) {
  HWND combo = CreateDialogControl(main, id, "COMBOBOX", "", x, y, cx, cy,
                                   WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP |
                                       WS_CLIPCHILDREN | WS_VSCROLL,
                                   0);
  for (const std::string& item : items)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  return combo;
}

// False when a box could not be subclassed (no memory): Enter would not search.
bool CreateQueryAndOptionBoxes(MainWindow& app) {
  HWND main = app.Window;
  app.Query = CreateDialogControl(main, IDC_QUERY, "COMBOBOX", "", 113, 17, 150, 120,
                                  WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                                      CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP |
                                      WS_CLIPCHILDREN,
                                  0);
  // Wide, the box and its edit field, so that any character typed or pasted stays.
  if (!SubclassControl(app.Query, QueryComboProc, SubclassText::kWide)) return false;
  HWND queryEdit = GetWindow(app.Query, GW_CHILD);
  if (queryEdit && !SubclassControl(queryEdit, QueryEditProc, SubclassText::kWide)) return false;

  app.MatchMode = AddComboList(main, IDC_MATCH_MODE, 113, 2, 70, 90,
                               {"Find all words", "Find any word", "Find exact match"});
  if (!SubclassControl(app.MatchMode, OptionComboProc)) return false;

  CreateDialogControl(main, IDC_IN_LABEL, "STATIC", "in", 187, 4, 10, 10,
                      WS_CHILD | WS_VISIBLE | SS_LEFT, 0);

  app.SearchField = AddComboList(main, IDC_SEARCH_FIELD, 198, 2, 65, 90,
                                 {"Entire message", "Subject only", "Author only"});
  return SubclassControl(app.SearchField, OptionComboProc);
}

void CreateScopeBox(MainWindow& app) {
  app.Scope = AddComboList(app.Window, IDC_SCOPE, 269, 2, 126, 175, {kAllMarkedForumsScope});
  for (int n = 1; n <= kForumCount; ++n) {
    // Wide: the box is one of the system's, which keeps wide items whole.
    SendMessageW(app.Scope, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(ScopeTextWide(app, n).c_str()));
  }
  SendMessageA(app.Scope, CB_SETCURSEL, 0, 0);
  FitScopeBoxFont(app);
}

void FocusQueryAtEnd(MainWindow& app) {
  SetFocus(app.Query);
  SendMessageA(app.Query, CB_SETEDITSEL, 0, MAKELPARAM(100, 100));
}

}  // namespace

int InitialShowCommand(ShowState state) {
  return state == ShowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOW;
}

std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance, const std::string& archiveDir) {
  auto app = std::make_unique<MainWindow>();
  app->Instance = instance;
  app->ArchiveDir = archiveDir.empty() ? ExecutableDir(instance) : ArchiveDirOf(archiveDir);
  app->SettingsPath = app->ArchiveDir + kSettingsFileName;
  NameForums(*app);

  LoadRtfInfo(*app);
  app->Settings = LoadSettings(app->SettingsPath);

  if (!CreateMainDialog(*app)) return nullptr;

  app->ForumNameFont.Reset(CreateUnicodeTwinFont(
      reinterpret_cast<HFONT>(SendMessageA(app->Window, WM_GETFONT, 0, 0))));
  app->ForumList = CreateForumList(*app);
  if (!app->ForumList || !CreateQueryAndOptionBoxes(*app)) {
    DestroyWindow(app->Window);
    return nullptr;
  }
  LoadQueryHistory(*app);
  for (int n = 1; n <= kForumCount; ++n)
    SendMessageA(app->ForumList, LB_SETITEMDATA, n - 1,
                 app->Settings.ForumMarks[static_cast<size_t>(n)] ? kMarked : kUnmarked);
  CreateScopeBox(*app);
  // Tab follows reading order: the option boxes of the first row, then the query box below.
  SetWindowPos(app->Query, app->Scope, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  if (!BuildMainWindowControls(*app)) {
    DestroyWindow(app->Window);
    return nullptr;
  }
  // Mail dropped on the window, or "Import mail..." in its system menu, is imported.
  DragAcceptFiles(app->Window, TRUE);
  AddImportToSystemMenu(app->Window);

  if (app->Settings.Show != ShowState::Minimized) {
    LayoutMainWindow(*app);
    LayoutListPanel(*app);
    FocusQueryAtEnd(*app);
  }
  return app;
}

void ShowMainWindow(MainWindow& app) {
  app.Accelerators = CreateMainAccelerators();
  SendMessageA(app.Window, WM_INITDIALOG, 0, kControlsReady);
  ShowWindow(app.Window, InitialShowCommand(app.Settings.Show));
  UpdateWindow(app.Window);
  // Showing activates the dialog, which moves the focus to its first control.
  if (app.Settings.Show != ShowState::Minimized) FocusQueryAtEnd(app);
}

void RunMainWindow(MainWindow& app) {
  ShowMainWindow(app);
  PrepareSearchIndexes(app);
  RunModalLoop(app.Window, app.Accelerators);
}

}  // namespace sorvane

// Start-up of the program: from the instance handle to the main window running modally.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "ui/subclass.h"
#include "ui/dialog_template.h"
#include "app/main_window.h"
#include "ui/message_pump.h"
#include "app/program_paths.h"
#include "app/settings.h"
#include "base/version.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_list.h"

namespace sorvane {

namespace {

std::string ExecutableDir(HINSTANCE instance) {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(instance, path, MAX_PATH);
  return ProgramDirOf(std::string(path, n));
}

void LoadRtfInfo(HINSTANCE instance) {
  g_app.RichEditModule = LoadLibraryA("RICHED32.DLL");
  if (!g_app.RichEditModule) return;
  HRSRC resource = FindResourceA(instance, "RTFINFO", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!resource) return;
  HGLOBAL loaded = LoadResource(instance, resource);
  DWORD size = SizeofResource(instance, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes && size > 0) g_app.RtfInfoText.assign(static_cast<const char*>(bytes), size);
}

HWND CreateMainDialog(HINSTANCE instance) {
  const Settings& s = g_app.Settings;
  DWORD style = WS_OVERLAPPEDWINDOW | DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE;
  short x = 0, y = 0, cx = kDefaultWidthDu, cy = kDefaultHeightDu;
  if (s.X == 0) {
    style |= DS_CENTER;
  } else {
    x = static_cast<short>(s.X);
    y = static_cast<short>(s.Y);
    cx = static_cast<short>(s.W);
    cy = static_cast<short>(s.H);
  }
  DialogTemplate dialog(style, 0, x, y, cx, cy, SORVANE_TITLE, 8, "MS Sans Serif");
  HWND main = CreateDialogIndirectParamA(instance, dialog.Get(), nullptr, MainWindowProc, 0);
  if (main && s.X != 0) {
    // A template places the client area; the saved position is that of the whole window,
    // as shut-down writes it, so the window does not creep by its frame on every start.
    SetWindowPos(main, nullptr, DialogUnitsToPixelsX(main, s.X), DialogUnitsToPixelsY(main, s.Y),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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

void CreateQueryAndOptionBoxes(HWND main) {
  g_app.Query = CreateDialogControl(main, IDC_QUERY, "COMBOBOX", "", 113, 17, 150, 120,
                                    WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                                        CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP |
                                        WS_CLIPCHILDREN,
                                    0);
  SubclassControl(g_app.Query, QueryComboProc);

  g_app.MatchMode = AddComboList(main, IDC_MATCH_MODE, 113, 2, 70, 90,
                                 {"Find all words", "Find any word", "Find exact match"});
  SubclassControl(g_app.MatchMode, OptionComboProc);

  CreateDialogControl(main, IDC_IN_LABEL, "STATIC", "in", 187, 4, 10, 10,
                      WS_CHILD | WS_VISIBLE | SS_LEFT, 0);

  g_app.SearchField = AddComboList(main, IDC_SEARCH_FIELD, 198, 2, 65, 90,
                                   {"Entire message", "Subject only", "Author only"});
  SubclassControl(g_app.SearchField, OptionComboProc);
}

void CreateScopeBox(HWND main) {
  g_app.Scope = AddComboList(main, IDC_SCOPE, 269, 2, 126, 175, {kAllMarkedForumsScope});
  for (int n = 1; n <= kForumCount; ++n) {
    std::string scope = ForumScopeText(n);
    SendMessageA(g_app.Scope, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(scope.c_str()));
  }
  SendMessageA(g_app.Scope, CB_SETCURSEL, 0, 0);
}

void FocusQueryAtEnd() {
  SetFocus(g_app.Query);
  SendMessageA(g_app.Query, CB_SETEDITSEL, 0, MAKELPARAM(100, 100));
}

}  // namespace

int InitialShowCommand(int showState) {
  switch (showState) {
    case 3:
      return SW_SHOWMAXIMIZED;
    case 6:
      return SW_SHOWMINIMIZED;
    default:
      return SW_SHOW;
  }
}

HWND CreateMainWindow(HINSTANCE instance, const std::string& programDir) {
  g_app.Instance = instance;
  g_app.TopicRows.assign(1, std::string());
  g_app.TopicLast = -1;

  g_app.ProgramDir = programDir.empty() ? ExecutableDir(instance) : ProgramDirOf(programDir);
  g_app.SettingsPath = g_app.ProgramDir + kSettingsFileName;

  LoadRtfInfo(instance);
  LoadSettings(0);

  HWND main = CreateMainDialog(instance);
  if (!main) return nullptr;
  g_app.MainWindow = main;

  g_app.ForumList = CreateForumList(main);
  CreateQueryAndOptionBoxes(main);
  LoadSettings(1);
  for (int n = 1; n <= kForumCount; ++n)
    SendMessageA(g_app.ForumList, LB_SETITEMDATA, n - 1, g_app.Settings.ForumMarks[n]);
  CreateScopeBox(main);

  if (!BuildMainWindowControls()) {
    DestroyWindow(main);
    return nullptr;
  }

  if (g_app.Settings.ShowState != 2) {
    LayoutMainWindow();
    LayoutListPanel();
    FocusQueryAtEnd();
  }
  return main;
}

void ShowMainWindow(HWND main) {
  g_app.Accelerators = CreateMainAccelerators();
  SendMessageA(main, WM_INITDIALOG, 0, kControlsReady);
  ShowWindow(main, InitialShowCommand(g_app.Settings.ShowState));
  UpdateWindow(main);
  // Showing activates the dialog, which moves the focus to its first control.
  if (g_app.Settings.ShowState != 2) FocusQueryAtEnd();
}

void RunMainWindow(HWND main) {
  ShowMainWindow(main);
  RunModalLoop(main, g_app.Accelerators);
}

}  // namespace sorvane

// The settings of the main window: its placement, the forum marks and the query history taken
// from the window at shut-down, and the history put into the query box at start-up.
#include <windows.h>

#include "app/main_window.h"
#include "app/settings.h"
#include "archive/forum_catalogue.h"
#include "base/ansi_text.h"
#include "ui/dialog_geometry.h"
#include "ui/wide_text.h"
#include "ui/window_text.h"

namespace sorvane {

namespace {

void TakePlacement(MainWindow& app) {
  Settings& s = app.Settings;
  HWND main = app.Window;
  if (main && IsZoomed(main)) {
    s.Show = ShowState::Maximized;
  } else if (main && IsIconic(main)) {
    s.Show = ShowState::Minimized;
  } else {
    s.Show = ShowState::Normal;
    if (!main) return;
    RECT window, client;
    GetWindowRect(main, &window);
    GetClientRect(main, &client);
    s.X = PixelsToDialogUnitsX(main, window.left);
    s.Y = PixelsToDialogUnitsY(main, window.top);
    s.W = PixelsToDialogUnitsX(main, client.right - client.left);
    s.H = PixelsToDialogUnitsY(main, client.bottom - client.top);
  }
}

}  // namespace

// The history is kept in the settings file as Windows-1252, as it always was; a query with a
// character the code page lacks as marked UTF-8 (AnsiOrMarkedUtf8).
void LoadQueryHistory(MainWindow& app) {
  for (const std::string& entry : app.Settings.QueryHistory)
    SendMessageW(app.Query, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(WideFromUtf8(Utf8OfAnsiOrMarked(entry)).c_str()));
  if (!app.Settings.QueryHistory.empty()) SendMessageA(app.Query, CB_SETCURSEL, 0, 0);
}

bool SaveMainWindowSettings(MainWindow& app) {
  TakePlacement(app);
  Settings& s = app.Settings;
  if (app.ForumList) {
    for (int n = 1; n <= kForumCount; ++n) s.ForumMarks[static_cast<size_t>(n)] = app.IsMarked(n);
  }
  if (app.Query) {
    s.QueryHistory.clear();
    const int count = static_cast<int>(SendMessageA(app.Query, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && s.QueryHistory.size() < kQueryHistoryLength; ++i)
      s.QueryHistory.push_back(AnsiOrMarkedUtf8(Utf8FromWide(ComboItemTextWide(app.Query, i))));
  }
  return SaveSettings(app.SettingsPath, s);
}

}  // namespace sorvane

// The progress dialog of a whole-message search: built in memory, it starts the scan once it
// is shown, runs it forum by forum, asks before aborting and closes itself at the end.
#include "search/progress_dialog.h"

#include "app/app_state.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/message_pump.h"
#include "base/version.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_files.h"
#include "base/file.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "search/progress_count.h"
#include "search/search_engine.h"

namespace sorvane {

namespace {

// Passed to PGB_SETBARCOLOR as it stands, unlike the RGB values the other colour messages take.
constexpr int kGoldBar = 6;
constexpr LPARAM kPercentageText = 1;

// The range of 100 matches ProgressStep's hundredth of the total. When the bar cannot be created
// the dialog runs without it, and the labels and Cancel still work.
void MakeProgressBar(HWND dialog) {
  HWND bar = CreatePGBar3D(dialog, IDC_PROGRESS_BAR, "", 5, 12, 190, 15, WS_CHILD | WS_VISIBLE,
                           WS_EX_CLIENTEDGE, TRUE);
  if (!bar) return;
  SendMessageA(bar, PGB_SETRANGE, 100, 0);
  SendMessageA(bar, PGB_SETBKCOLOR, RGB(0, 0, 0), 0);
  SendMessageA(bar, PGB_SETBARCOLOR, kGoldBar, 0);
  SendMessageA(bar, PGB_SETBKTEXTCOLOR, RGB(255, 255, 0), 0);
  SendMessageA(bar, PGB_SETBARTEXTCOLOR, RGB(0, 0, 0), 0);
  SendMessageA(bar, PGB_SETTEXTMODE, 0, kPercentageText);
  // The bar is built only once every colour and the text mode are set.
  SendMessageA(bar, PGB_BUILDBAR, 0, 0);
}

void ShowForumBeingSearched(HWND dialog, int forum) {
  SetDlgItemTextA(dialog, IDC_PROGRESS_STATUS, ("Searching forum: " + ForumName(forum)).c_str());
}

// The title shows the total of every marked forum once. Forum n is marked when item n - 1 of the
// forum list has non-zero data. Each forum's name is shown and pumped so it paints before the
// search takes the thread, and an abort takes effect only between forums.
void SearchMarkedForums(HWND dialog) {
  const int64_t total = MarkedDataSize();
  SetWindowTextA(dialog, ProgressTitle(total).c_str());
  for (int n = 1; n <= kForumCount; ++n) {
    if (SendMessageA(g_app.ForumList, LB_GETITEMDATA, n - 1, 0) == 0) continue;
    ShowForumBeingSearched(dialog, n);
    PumpMessagePass();
    SearchForum(dialog, n, total);
    if (g_app.Search.SearchAborted) break;
  }
}

// A data file that cannot be sized (negative size) leaves the title at "Status:" and searches
// nothing.
void SearchOneForum(HWND dialog, int forum) {
  const int64_t total = FileSize(ForumDataPath(forum));
  if (total < 0) return;
  SetWindowTextA(dialog, ProgressTitle(total).c_str());
  ShowForumBeingSearched(dialog, forum);
  SearchForum(dialog, forum, total);
}

// Progress restarts at zero bytes and one tick for every run of the dialog.
INT_PTR OnInitDialog(HWND dialog) {
  g_app.Search.ProgressBytes = 0;
  g_app.Search.ProgressTicks = 1;
  MakeProgressBar(dialog);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  // Posting instead of scanning here lets WM_INITDIALOG return, so the scan starts only once the
  // modal loop dispatches the message with the dialog on screen.
  PostMessageA(dialog, kStartScanMessage, 0, 0);
  return FALSE;  // the focus is set
}

// Scope 0 searches the marked forums, 1 to kForumCount that one forum, and any other value
// nothing.
INT_PTR OnStartScan(HWND dialog) {
  try {
    PumpMessages();
    const int32_t scope = g_app.Search.SearchScope;
    if (scope == 0)
      SearchMarkedForums(dialog);
    else if (scope >= 1 && scope <= kForumCount)
      SearchOneForum(dialog, scope);
  } catch (...) {
    // The dialog closes whatever went wrong, or the modal run would never end.
  }
  // Cancel is disabled before the last pump, so no abort question can come up for a search that
  // has already ended. DestroyWindow then ends the modal run.
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  PumpMessages();
  DestroyWindow(dialog);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  // Only a click notification (code 0) of Cancel is handled.
  if (LOWORD(wParam) != IDCANCEL || HIWORD(wParam) != 0) return FALSE;
  // Answering No leaves the search running. Yes only sets the flag, which the scan reads later.
  if (MessageBoxA(dialog, "Abort the search?", SORVANE_TITLE, MB_YESNO | MB_ICONQUESTION) ==
      IDYES)
    g_app.Search.SearchAborted = 1;
  PumpMessages();
  // The pump may have run the end of the scan and destroyed the dialog.
  if (IsWindow(dialog)) SetFocus(GetDlgItem(dialog, IDCANCEL));
  return TRUE;
}

}  // namespace

// The sizes are dialog units of the 8-point font. The static texts and Cancel are placed below the
// bar that MakeProgressBar adds at 5,12.
void ShowSearchProgress() {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOFAILCREATE |
                            DS_3DLOOK | DS_CENTER,
                        0, 0, 0, 200, 70, "Status:", 8, "MS Sans Serif");
  layout.AddItem(IDC_PROGRESS_STATUS, "STATIC", "Searching:", WS_CHILD | WS_VISIBLE | SS_LEFT, 0,
                 5, 2, 190, 10);
  layout.AddItem(IDC_PROGRESS_FOUND, "STATIC", "Found: 0 occurrence(s).",
                 WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 55, 34, 90, 10);
  layout.AddItem(IDCANCEL, "BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 60,
                 14);
  HWND dialog = CreateDialogIndirectParamA(g_app.Instance, layout.Get(), g_app.MainWindow,
                                           SearchProgressProc, 0);
  // Without a dialog no scan runs.
  if (!dialog) return;
  CenterDialogOn(g_app.MainWindow, dialog, 0);
  RunModalLoop(dialog, nullptr);
  if (g_app.TopicList) SetFocus(g_app.TopicList);
}

// Messages not handled here, and any that threw, return FALSE so the default dialog handling
// applies.
INT_PTR CALLBACK SearchProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  try {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitDialog(dialog);
      case kStartScanMessage:
        return OnStartScan(dialog);
      case WM_COMMAND:
        return OnCommand(dialog, wParam);
    }
  } catch (...) {
    // Nothing may unwind through the system's dialog code.
  }
  return FALSE;
}

}  // namespace sorvane

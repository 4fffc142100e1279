// The progress dialog of a whole-message search: built in memory, it starts the search once
// its modal run has begun, is the host the search reports to (passing rows and counts on to
// the main window's host), shows itself once the search has taken a moment, asks before
// cancelling and closes itself at the end.
#include "dialogs/progress_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/version.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "search/progress_count.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/message_pump.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

constexpr int kGoldBar = 6;
constexpr LPARAM kPercentageText = 1;
constexpr int kBarRange = 100;
// A search done sooner never shows the dialog: under Wine showing and closing a window costs
// more than searching ten megabytes, and a dialog that flashes tells nothing.
constexpr int64_t kShowAfterMs = 150;

class ProgressDialogHost : public SearchHost {
 public:
  ProgressDialogHost(const SearchRequest& request, SearchHost& results, bool announceTotal,
                     const std::array<std::string, 16>& forumNames)
      : request_(request), results_(results), announceTotal_(announceTotal),
        forumNames_(forumNames) {}

  void Attach(HWND dialog) {
    dialog_ = dialog;
    bar_ = GetDlgItem(dialog, IDC_PROGRESS_BAR);
  }

  void Run() {
    startMs_ = SteadyClockMs();
    PumpWaitingMessages();
    if (announceTotal_)
      SetWindowTextA(dialog_, ProgressTitle(TotalDataSize(request_.forums)).c_str());
    outcome_ = RunSearchOver(request_, *this);
  }

  void AskToCancel() {
    if (MessageBoxA(dialog_, "Abort the search?", SORVANE_TITLE, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
      cancelled_ = true;
  }

  SearchOutcome outcome() const {
    SearchOutcome o = outcome_;
    o.cancelled = o.cancelled || cancelled_;
    return o;
  }

  void ForumStarted(int forum) override {
    const std::string name = forum >= 0 && forum < 16 ? forumNames_[static_cast<size_t>(forum)] : "";
    SetDlgItemTextA(dialog_, IDC_PROGRESS_STATUS, ("Searching forum: " + name).c_str());
    results_.ForumStarted(forum);
  }

  void RowFound(int forum, std::string_view indexLine) override {
    results_.RowFound(forum, indexLine);
  }

  void ShowProgress(const SearchProgress& progress) override {
    if (progress.found != shownFound_) {
      shownFound_ = progress.found;
      SetDlgItemTextA(dialog_, IDC_PROGRESS_FOUND,
                      ("Found:" + FoundCountText(progress.found)).c_str());
    }
    // Steps past a full bar are lost, as the bar ignores them.
    const int position = std::min(progress.barSteps, kBarRange);
    if (position != shownSteps_ && bar_) {
      shownSteps_ = position;
      SendMessageA(bar_, PGB_SETPOS, static_cast<WPARAM>(position), TRUE);
    }
    results_.ShowProgress(progress);
  }

  bool Pump() override {
    if (!shown_ && SteadyClockMs() - startMs_ >= kShowAfterMs) {
      shown_ = true;
      CenterDialogOn(GetWindow(dialog_, GW_OWNER), dialog_, 0);
      ShowWindow(dialog_, SW_SHOW);
      SetFocus(GetDlgItem(dialog_, IDCANCEL));
    }
    PumpWaitingMessages();
    return cancelled_;
  }

  int64_t NowMs() override { return SteadyClockMs(); }

 private:
  const SearchRequest& request_;
  SearchHost& results_;
  const bool announceTotal_;
  const std::array<std::string, 16>& forumNames_;
  HWND dialog_ = nullptr;
  HWND bar_ = nullptr;
  bool cancelled_ = false;
  bool shown_ = false;
  int64_t startMs_ = 0;
  int32_t shownFound_ = 0;  // the template's text stands for none
  int shownSteps_ = 0;
  SearchOutcome outcome_;
};

ProgressDialogHost* HostOf(HWND dialog) {
  return reinterpret_cast<ProgressDialogHost*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void MakeProgressBar(HWND dialog) {
  HWND bar = CreatePGBar3D(dialog, IDC_PROGRESS_BAR, "", 5, 12, 190, 15, WS_CHILD | WS_VISIBLE,
                           WS_EX_CLIENTEDGE, TRUE);
  if (!bar) return;
  SendMessageA(bar, PGB_SETRANGE, kBarRange, 0);
  SendMessageA(bar, PGB_SETBKCOLOR, RGB(0, 0, 0), 0);
  SendMessageA(bar, PGB_SETBARCOLOR, kGoldBar, 0);
  SendMessageA(bar, PGB_SETBKTEXTCOLOR, RGB(255, 255, 0), 0);
  SendMessageA(bar, PGB_SETBARTEXTCOLOR, RGB(0, 0, 0), 0);
  SendMessageA(bar, PGB_SETTEXTMODE, 0, kPercentageText);
  SendMessageA(bar, PGB_BUILDBAR, 0, 0);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM host) {
  SetWindowLongPtrA(dialog, DWLP_USER, host);
  MakeProgressBar(dialog);
  if (ProgressDialogHost* h = HostOf(dialog)) h->Attach(dialog);
  PostMessageA(dialog, kStartScanMessage, 0, 0);
  return FALSE;  // hidden: the focus stays where it is until the dialog shows
}

INT_PTR OnStartScan(HWND dialog) {
  // The dialog closes whatever went wrong, or the modal run would never end.
  GuardedCall<int>("search", 0, [dialog] {
    if (ProgressDialogHost* host = HostOf(dialog)) host->Run();
    return 0;
  });
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  PumpWaitingMessages();
  DestroyWindow(dialog);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) != IDCANCEL || HIWORD(wParam) != 0) return FALSE;
  if (ProgressDialogHost* host = HostOf(dialog)) host->AskToCancel();
  PumpWaitingMessages();
  if (IsWindow(dialog)) SetFocus(GetDlgItem(dialog, IDCANCEL));
  return TRUE;
}

}  // namespace

SearchOutcome ShowSearchProgress(HWND owner, const SearchRequest& request, SearchHost& results,
                                 bool announceTotal,
                                 const std::array<std::string, 16>& forumNames) {
  ProgressDialogHost host(request, results, announceTotal, forumNames);
  DialogTemplate layout(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOFAILCREATE |
                            DS_3DLOOK | DS_CENTER,
                        0, 0, 0, 200, 70, "Status:", 8, "MS Sans Serif");
  layout.AddItem(IDC_PROGRESS_STATUS, "STATIC", "Searching:", WS_CHILD | WS_VISIBLE | SS_LEFT, 0,
                 5, 2, 190, 10);
  layout.AddItem(IDC_PROGRESS_FOUND, "STATIC", "Found: 0 occurrence(s).",
                 WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 55, 34, 90, 10);
  layout.AddItem(IDCANCEL, "BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 60,
                 14);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
  HWND dialog = CreateDialogIndirectParamA(instance, layout.Get(), owner, SearchProgressProc,
                                           reinterpret_cast<LPARAM>(&host));
  if (!dialog) return host.outcome();
  RunModalLoop(dialog, nullptr);
  return host.outcome();
}

INT_PTR CALLBACK SearchProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("search progress", FALSE, [&]() -> INT_PTR {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
      case kStartScanMessage:
        return OnStartScan(dialog);
      case WM_COMMAND:
        return OnCommand(dialog, wParam);
    }
    return FALSE;
  });
}

}  // namespace sorvane

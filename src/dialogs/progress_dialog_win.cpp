// The progress dialog of a whole-message search: the host the search reports to (passing rows
// and counts on to the main window's host), which builds the dialog in memory and shows it once
// the search has taken a moment, asks before cancelling and closes it at the end.
#include "dialogs/progress_dialog.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/version.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "search/progress_count.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/gdi.h"
#include "ui/message_pump.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

constexpr int kGoldBar = 6;
constexpr LPARAM kPercentageText = 1;
constexpr int kBarRange = 100;
// A search done sooner never shows the dialog: a dialog that flashes tells nothing.
constexpr int64_t kShowAfterMs = 150;

class ProgressDialogHost : public SearchHost {
 public:
  ProgressDialogHost(HWND owner, const SearchRequest& request, SearchHost& results,
                     bool announceTotal, const std::array<std::wstring, 16>& forumNames)
      : owner_(owner), request_(request), results_(results), announceTotal_(announceTotal),
        forumNames_(forumNames) {}
  ~ProgressDialogHost() override { Close(); }
  ProgressDialogHost(const ProgressDialogHost&) = delete;
  ProgressDialogHost& operator=(const ProgressDialogHost&) = delete;

  SearchOutcome Run(bool makeAtOnce) {
    startMs_ = SteadyClockMs();
    if (announceTotal_) title_ = ProgressTitle(TotalDataSize(request_.forums));
    if (makeAtOnce) Make();
    outcome_ = RunSearchOver(request_, *this);
    Close();
    SearchOutcome o = outcome_;
    o.cancelled = o.cancelled || cancelled_;
    return o;
  }

  // The dialog is made: it shows what the search has told so far.
  void Attach(HWND dialog) {
    dialog_ = dialog;
    bar_ = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    if (!title_.empty()) SetWindowTextA(dialog, title_.c_str());
    if (!status_.empty()) ShowStatus();
    if (found_ != 0) ShowFound();
    if (steps_ != 0) ShowSteps();
  }

  void AskToCancel() {
    if (MessageBoxA(dialog_, "Abort the search?", SORVANE_TITLE, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
      cancelled_ = true;
  }

  void ForumStarted(int forum) override {
    const std::wstring name =
        forum >= 0 && forum < 16 ? forumNames_[static_cast<size_t>(forum)] : L"";
    status_ = L"Searching forum: " + name;
    if (dialog_) ShowStatus();
    results_.ForumStarted(forum);
  }

  void RowFound(const IndexEntry& row) override { results_.RowFound(row); }

  void ShowProgress(const SearchProgress& progress) override {
    if (progress.found != found_) {
      found_ = progress.found;
      if (dialog_) ShowFound();
    }
    // Steps past a full bar are lost, as the bar ignores them.
    const int steps = std::min(progress.barSteps, kBarRange);
    if (steps != steps_) {
      steps_ = steps;
      if (dialog_) ShowSteps();
    }
    results_.ShowProgress(progress);
  }

  bool Pump() override {
    if (!shown_ && SteadyClockMs() - startMs_ >= kShowAfterMs) Show();
    PumpWaitingMessages();
    return cancelled_;
  }

  int64_t NowMs() override { return SteadyClockMs(); }

 private:
  // A search done before the dialog would show never makes it: under Wine making a dialog
  // and its controls costs as much as searching ten megabytes.
  void Make() {
    CreateProgressDialog(owner_, "Status:", "Searching:", "Found: 0 occurrence(s).",
                         SearchProgressProc, reinterpret_cast<LPARAM>(this));
    // Keys reach the dialog (Escape, Enter, Space on Cancel) while the search pumps.
    if (dialog_) frame_ = std::make_unique<ModalFrameScope>(dialog_, nullptr);
  }

  void Show() {
    shown_ = true;
    if (!dialog_) Make();
    if (!dialog_) return;
    CenterDialogOn(owner_, dialog_, 0);
    ShowWindow(dialog_, SW_SHOW);
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
  }

  void Close() noexcept {
    if (!dialog_) return;
    frame_.reset();
    EnableWindow(GetDlgItem(dialog_, IDCANCEL), FALSE);
    PumpWaitingMessages();
    DestroyWindow(dialog_);
    dialog_ = nullptr;
    bar_ = nullptr;
  }

  void ShowFound() {
    SetDlgItemTextA(dialog_, IDC_PROGRESS_FOUND, ("Found:" + FoundCountText(found_)).c_str());
  }

  // The status line. A forum name Windows-1252 cannot hold (of a UTF-8 forum) is set wide, in a
  // font that has its glyphs; the others as they always were.
  void ShowStatus() {
    HWND label = GetDlgItem(dialog_, IDC_PROGRESS_STATUS);
    if (!label) return;
    bool beyond1252 = false;
    const std::string ansi = Ansi1252FromWide(status_, &beyond1252);
    if (beyond1252 && !nameFont_)
      nameFont_.Reset(CreateUnicodeTwinFont(
          reinterpret_cast<HFONT>(SendMessageA(dialog_, WM_GETFONT, 0, 0))));
    const HFONT font = beyond1252 && nameFont_
                           ? nameFont_.Get()
                           : reinterpret_cast<HFONT>(SendMessageA(dialog_, WM_GETFONT, 0, 0));
    if (reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)) != font)
      SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (beyond1252)
      SetWindowTextW(label, status_.c_str());
    else
      SetWindowTextA(label, ansi.c_str());
  }
  void ShowSteps() {
    if (bar_) SendMessageA(bar_, PGB_SETPOS, static_cast<WPARAM>(steps_), TRUE);
  }

  const HWND owner_;
  const SearchRequest& request_;
  SearchHost& results_;
  const bool announceTotal_;
  const std::array<std::wstring, 16>& forumNames_;
  Font nameFont_;  // for names beyond Windows-1252, which the dialog's raster font lacks
  HWND dialog_ = nullptr;
  HWND bar_ = nullptr;
  std::unique_ptr<ModalFrameScope> frame_;
  bool cancelled_ = false;
  bool shown_ = false;
  int64_t startMs_ = 0;
  // What the dialog shows, or would show were it made: "" leaves the template's text.
  std::string title_;
  std::wstring status_;
  int32_t found_ = 0;  // the template's text stands for none
  int steps_ = 0;
  SearchOutcome outcome_;
};

ProgressDialogHost* HostOf(HWND dialog) {
  return reinterpret_cast<ProgressDialogHost*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM host) {
  SetWindowLongPtrA(dialog, DWLP_USER, host);
  MakeProgressBar(dialog);
  if (ProgressDialogHost* h = HostOf(dialog)) h->Attach(dialog);
  return FALSE;  // hidden: the focus stays where it is until the dialog shows
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) != IDCANCEL || HIWORD(wParam) != 0) return FALSE;
  if (ProgressDialogHost* host = HostOf(dialog)) host->AskToCancel();
  PumpWaitingMessages();
  if (IsWindow(dialog)) SetFocus(GetDlgItem(dialog, IDCANCEL));
  return TRUE;
}

}  // namespace

HWND CreateProgressDialog(HWND owner, const char* title, const char* status, const char* count,
                          DLGPROC proc, LPARAM param) {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOFAILCREATE |
                            DS_3DLOOK | DS_CENTER,
                        0, 0, 0, 200, 70, title, 8, "MS Sans Serif");
  layout.AddItem(IDC_PROGRESS_STATUS, "STATIC", status, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 5, 2,
                 190, 10);
  layout.AddItem(IDC_PROGRESS_FOUND, "STATIC", count, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 55,
                 34, 90, 10);
  layout.AddItem(IDCANCEL, "BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 60,
                 14);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
  return CreateDialogIndirectParamA(instance, layout.Get(), owner, proc, param);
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

SearchOutcome ShowSearchProgress(HWND owner, const SearchRequest& request, SearchHost& results,
                                 bool announceTotal, const std::array<std::wstring, 16>& forumNames,
                                 bool makeAtOnce) {
  ProgressDialogHost host(owner, request, results, announceTotal, forumNames);
  return host.Run(makeAtOnce);
}

INT_PTR CALLBACK SearchProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("search progress", FALSE, [&]() -> INT_PTR {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
      case WM_COMMAND:
        return OnCommand(dialog, wParam);
    }
    return FALSE;
  });
}

}  // namespace sorvane

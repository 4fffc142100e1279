// The progress dialog of an import (the program's progress dialog, left modeless) and the
// dialog with the summary of an ended import.
#include "dialogs/import_progress.h"

#include "controls/pgbar3d/pgbar3d.h"
#include "controls/rrbutton/rrbutton.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/progress_dialog.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/gdi.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"
#include "ui/window_text.h"

namespace sorvane {

namespace {

// Null until WM_INITDIALOG stores the host, and null when the dialog was made without one.
ImportProgressHost* HostOf(HWND dialog) {
  return reinterpret_cast<ImportProgressHost*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR OnInitProgress(HWND dialog, LPARAM host) {
  // LPARAM is the &host that CreateImportProgressDialog passed. It is stored first, so Cancel can
  // reach the host from then on.
  SetWindowLongPtrA(dialog, DWLP_USER, host);
  MakeProgressBar(dialog);
  // The count line holds messages and megabytes: it takes the dialog's width.
  if (HWND count = GetDlgItem(dialog, IDC_PROGRESS_FOUND)) {
    // In dialog units, spanning the dialog's width. MapDialogRect turns them into pixels for the
    // dialog's font. The move does not repaint the control.
    RECT r = {5, 34, 195, 44};
    MapDialogRect(dialog, &r);
    MoveWindow(count, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  // FALSE keeps the system from setting the focus; CreateImportProgressDialog puts it on Cancel.
  return FALSE;
}

INT_PTR OnProgressCommand(HWND dialog, WPARAM wParam) {
  // A notification code of 0 is a click, which is also what Escape sends as IDCANCEL.
  if (LOWORD(wParam) != IDCANCEL || HIWORD(wParam) != 0) return FALSE;
  // A disabled Cancel is the "stopping" mark that SetImportProgress checks, so "Stopping..." is
  // not overwritten and a second click cannot call CancelPressed again.
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  SetDlgItemTextA(dialog, IDC_PROGRESS_STATUS, "Stopping...");
  if (ImportProgressHost* host = HostOf(dialog)) host->CancelPressed();
  return TRUE;
}

INT_PTR CALLBACK ImportProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("import progress", FALSE, [&]() -> INT_PTR {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitProgress(dialog, lParam);
      case WM_COMMAND:
        return OnProgressCommand(dialog, wParam);
    }
    return FALSE;
  });
}

// --- the summary ---

struct SummarySetup {
  // A reference: the summary belongs to the caller of ShowImportSummary and lives for the whole
  // modal run.
  const std::wstring& text;
  // For a text beyond Windows-1252, which the dialog's raster font cannot draw.
  Font unicodeFont;
};

// A multiline edit control breaks lines only at CR LF, so each LF gets a CR before it. The reserve
// is only a capacity guess of one line break per 32 characters.
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 32);
  for (wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

INT_PTR OnInitSummary(HWND dialog, SummarySetup& setup) {
  const std::wstring& text = setup.text;
  // The owner given to CreateDialogIndirectParamA, if any.
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner) CenterDialogOn(owner, dialog, 0);
  HWND edit = CreateWideDialogControl(dialog, IDC_IMPORT_SUMMARY_TEXT, L"EDIT", WithCrLf(text), 5,
                                      5, 300, 140,
                                      // Long lines (paths, reasons) wrap.
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                          ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP,
                                      WS_EX_CLIENTEDGE);
  bool beyond1252 = false;
  // Only the flag is used; the converted text is discarded. The twin font is made only when some
  // character lies outside Windows-1252.
  Ansi1252FromWide(text, &beyond1252);
  if (edit && beyond1252) {
    setup.unicodeFont.Reset(
        CreateUnicodeTwinFont(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0))));
    if (setup.unicodeFont)
      SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(setup.unicodeFont.Get()), FALSE);
  }
  HWND ok = MakeRRButton(dialog, IDOK, "&Ok", 255, 150, 50, 15,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, "OKD2S", "OKD1S", TRUE);
  // Caret at the start with nothing selected, so the text is not shown highlighted.
  if (edit) SendMessageA(edit, EM_SETSEL, 0, 0);
  // With no OK button, TRUE lets the system choose the focus; otherwise FALSE, because the focus
  // is set here.
  if (!ok) return TRUE;
  SetFocus(ok);
  return FALSE;
}

INT_PTR CALLBACK ImportSummaryProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("import summary", FALSE, [&]() -> INT_PTR {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitSummary(dialog, *reinterpret_cast<SummarySetup*>(lParam));
      case WM_COMMAND:
        // OK, Escape and the close box all end the dialog the same way.
        if ((LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && HIWORD(wParam) == 0) {
          EndModalDialog(dialog);
          return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  });
}

}  // namespace

HWND CreateImportProgressDialog(HWND owner, const std::string& title, ImportProgressHost& host) {
  // &host travels as the init parameter to OnInitProgress. The caption is set afterwards as wide
  // text, because TITLE is UTF-8.
  HWND dialog = CreateProgressDialog(owner, "", "Reading:", "", ImportProgressProc,
                                     reinterpret_cast<LPARAM>(&host));
  if (!dialog) return nullptr;
  SetWindowTextW(dialog, WideFromUtf8(title).c_str());
  CenterDialogOn(owner, dialog, 0);
  // Modeless: the dialog shows and this returns at once, leaving the owner usable.
  ShowWindow(dialog, SW_SHOW);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  return dialog;
}

void SetImportProgress(HWND dialog, const std::string& status, const std::string& count,
                       int percent) {
  // A null dialog, or one that is stopping, ignores updates.
  if (!dialog || !IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) return;  // stopping
  // Only what changed is set: each text set repaints its line.
  if (WindowText(GetDlgItem(dialog, IDC_PROGRESS_STATUS)) != status)
    SetDlgItemTextA(dialog, IDC_PROGRESS_STATUS, status.c_str());
  if (WindowText(GetDlgItem(dialog, IDC_PROGRESS_FOUND)) != count)
    SetDlgItemTextA(dialog, IDC_PROGRESS_FOUND, count.c_str());
  HWND bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
  // Compared first so that an unchanged percentage does not repaint the bar.
  if (bar && SendMessageA(bar, PGB_GETPOS, 0, 0) != percent)
    SendMessageA(bar, PGB_SETPOS, static_cast<WPARAM>(percent), TRUE);
}

void ShowImportSummary(HWND owner, const std::string& title, const std::wstring& summary) {
  // The font starts empty. OnInitSummary fills it only when needed, and it is released when setup
  // goes out of scope.
  SummarySetup setup{summary, Font()};
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 310, 170, title, 8, "MS Sans Serif");
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), layout.Get(), owner,
                                           ImportSummaryProc,
                                           reinterpret_cast<LPARAM>(&setup));
  // setup must outlive the dialog, which reads it through the init parameter.
  RunModalOver(owner, dialog);
}

}  // namespace sorvane

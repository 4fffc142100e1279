// The "Information" dialog: built in memory with its banner, credits, document and link
// buttons; the links open only the program's own addresses, each after a question.
#include "dialogs/info_dialog.h"

#include <richedit.h>
#include <shellapi.h>

#include "app/app_state.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "controls/rrbutton/rrbutton.h"
#include "dialogs/info_text.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/point_font.h"

namespace sorvane {

HWND InfoDialog = nullptr;
HFONT LinkFont = nullptr;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr COLORREF kBlue = RGB(0, 0, 255);

RtfStreamReader g_rtfReader;

HWND Button(HWND dialog, int id, const std::string& caption, int x, int y, int cx, int cy,
            DWORD style) {
  return CreateRRButton(dialog, id, caption.c_str(), x, y, cx, cy, kChild | style, 0, TRUE);
}

void Send(HWND button, UINT msg, WPARAM wParam, LPARAM lParam = 0) {
  if (button) SendMessageA(button, msg, wParam, lParam);
}

void MakeBanner(HWND dialog) {
  HWND b = Button(dialog, IDC_INFO_BANNER, InfoBannerText(), 4, 4, 371, 36, 0);
  Send(b, RRB_SETFIXEDSTATE, 3);
  Send(b, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>("ATEMBA"));
  Send(b, RRB_SETIMAGESIZE, 32, 32);
  Send(b, RRB_SETIMAGEPOS, 5, 2);
  Send(b, RRB_SETTEXTFORMAT, DT_CENTER | DT_SINGLELINE);
  Send(b, RRB_SETTEXTMARGINTOP, 3);
  Send(b, RRB_SETTEXTCOLOR, kBlue);
  Send(b, RRB_SETHOTTEXTCOLOR, kBlue);
  Send(b, RRB_SETPRESSEDTEXTCOLOR, kBlue);
  Send(b, RRB_SETETCHEDTEXT, 1);
}

void MakeCredits(HWND dialog) {
  HWND b = Button(dialog, IDC_INFO_CREDITS, InfoCreditsText(), 120, 18, 175, 18, 0);
  Send(b, RRB_SETFIXEDSTATE, 1);
  Send(b, RRB_SETTEXTFORMAT, DT_WORDBREAK | DT_EXTERNALLEADING);
  Send(b, RRB_SETTEXTCOLOR, RGB(0, 0, 128));
  Send(b, RRB_SETETCHEDTEXT, 1);
  Send(b, RRB_SETROUND, 4);
}

void MakeLink(HWND dialog, int id, const char* caption, int y) {
  HWND b = Button(dialog, id, caption, 6, y, 148, 10, WS_TABSTOP);
  // The fixed state clears the focusable flag, which is set again after it.
  Send(b, RRB_SETFIXEDSTATE, 1);
  Send(b, RRB_SETFACECOLOR, GetSysColor(COLOR_BTNFACE));
  Send(b, RRB_SETTEXTFORMAT, DT_VCENTER | DT_SINGLELINE);
  Send(b, RRB_SETTEXTCOLOR, kBlue);
  Send(b, RRB_SETHOTTEXTCOLOR, kBlue);
  Send(b, RRB_SETPRESSEDTEXTCOLOR, RGB(255, 0, 0));
  Send(b, RRB_SETFOCUSABLE, 1);
  Send(b, RRB_SETHOVERCURSOR, 0, reinterpret_cast<LPARAM>(LoadCursorA(g_app.Instance, "HAND")));
}

void MakeDonateButton(HWND dialog) {
  HWND b = Button(dialog, IDC_INFO_DONATE, "For donations...", 180, 200, 120, 25, WS_TABSTOP);
  Send(b, RRB_SETROUND, 5);
  Send(b, RRB_SETFOCUSABLE, 1);
  Send(b, RRB_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>("PAYPAL"));
  Send(b, RRB_SETHOTIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>("PAYPAL"));
  Send(b, RRB_SETIMAGEPOS, static_cast<WPARAM>(-1));
  Send(b, RRB_SETIMAGEMARGINLEFT, 4);
  Send(b, RRB_SETIMAGEMARGINTOP, 4);
  Send(b, RRB_SETTEXTMARGINLEFT, 90);
}

HWND MakeDocument(HWND dialog) {
  HWND text = nullptr;
  if (g_app.RichEditModule && !g_app.RtfInfoText.empty()) {
    // A tab stop, so that the keyboard can come back to the document it starts in.
    text = CreateDialogControl(dialog, IDC_INFO_TEXT, "RichEdit", "", 4, 46, 371, 147,
                               kChild | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL |
                                   ES_DISABLENOSCROLL | ES_SAVESEL,
                               WS_EX_CLIENTEDGE);
    if (text) {
      SendMessageA(text, EM_SETOPTIONS, ECOOP_OR, ECO_SELECTIONBAR);
      StreamRtfIn(text);
    }
  }
  if (!text) {
    text = CreateDialogControl(dialog, IDC_INFO_TEXT, "Edit", PlainInfoText(), 4, 46, 371, 147,
                               kChild | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE, WS_EX_CLIENTEDGE);
  }
  if (text) SendMessageA(text, EM_SETREADONLY, TRUE, 0);
  return text;
}

void SetLinkFonts(HWND dialog) {
  LOGFONTA stock = {};
  HGDIOBJ ansi = GetStockObject(ANSI_VAR_FONT);
  if (ansi) GetObjectA(ansi, sizeof stock, &stock);
  const char* face = stock.lfFaceName[0] ? stock.lfFaceName : "Arial";
  LinkFont = CreatePointFont(face, 9, FW_BOLD, FALSE, TRUE);
  SendMessageA(GetDlgItem(dialog, IDC_INFO_BANNER), WM_SETFONT,
               reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
  for (int id : {IDC_INFO_PUBLISHER_LINK, IDC_INFO_MAINTAINER_LINK})
    SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, reinterpret_cast<WPARAM>(LinkFont), FALSE);
}

// --- handlers ---

INT_PTR OnInitDialog(HWND dialog, LPARAM owner) {
  InfoDialog = dialog;
  if (HICON icon = LoadIconA(g_app.Instance, "HELP1S"))
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (owner) CenterDialogOn(reinterpret_cast<HWND>(owner), dialog, 0);
  MakeBanner(dialog);
  MakeCredits(dialog);
  MakeLink(dialog, IDC_INFO_PUBLISHER_LINK, "Click to visit Holvard's webpage...", 200);
  MakeLink(dialog, IDC_INFO_MAINTAINER_LINK, "Click here to visit my webpage...", 214);
  MakeDonateButton(dialog);
  MakeRRButton(dialog, IDCANCEL, "&Close", 325, 211, 50, 14, kChild | WS_TABSTOP, 0, "OKD2S",
               "OKD1S", TRUE);
  HWND text = MakeDocument(dialog);
  SetLinkFonts(dialog);
  if (!text) return TRUE;
  SetFocus(text);
  return FALSE;  // the focus is set
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  if (id == IDC_INFO_TEXT && code == EN_SETFOCUS) {
    SendMessageA(GetDlgItem(dialog, IDC_INFO_TEXT), EM_SETSEL, 0, 0);
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case IDCANCEL:
      EndModalDialog(dialog);
      return TRUE;
    case IDC_INFO_PUBLISHER_LINK:
      OpenWebPage(kPublisherAddress, "Would you like to visit the Holvard webpage now?");
      return TRUE;
    case IDC_INFO_MAINTAINER_LINK:
      OpenWebPage(kMaintainerAddress, "Would you like to visit my webpage now?");
      return TRUE;
    case IDC_INFO_DONATE:
      OpenWebPage(kDonationAddress,
                  "Do you want to show your support for this project and send\r\n"
                  "a small donation to the creator/maintainer via PayPal now?");
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR OnCtlColorStatic(WPARAM dc, LPARAM control) {
  if (GetDlgCtrlID(reinterpret_cast<HWND>(control)) != IDC_INFO_TEXT) return FALSE;
  SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_INFOBK));
  SetTextColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_INFOTEXT));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_INFOBK));
}

INT_PTR OnDestroy(HWND dialog) {
  if (LinkFont) DeleteObject(LinkFont);
  LinkFont = nullptr;
  if (InfoDialog == dialog) InfoDialog = nullptr;
  return FALSE;
}

}  // namespace

int StreamRtfIn(HWND richEdit) {
  g_rtfReader.Start(&g_app.RtfInfoText);
  EDITSTREAM stream = {};
  stream.dwCookie = 0;
  stream.dwError = 0;
  stream.pfnCallback = RtfStreamCallback;
  SendMessageA(richEdit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  return 1;
}

DWORD CALLBACK RtfStreamCallback(DWORD_PTR, LPBYTE buffer, LONG requested, LONG* delivered) {
  const size_t count = g_rtfReader.Read(reinterpret_cast<char*>(buffer),
                                        requested > 0 ? static_cast<size_t>(requested) : 0);
  if (delivered) *delivered = static_cast<LONG>(count);
  return 0;
}

void OpenWebPage(const char* address, const std::string& question) {
  if (InfoDialog) EnableWindow(InfoDialog, FALSE);
  const int answer = MessageBoxA(g_app.MainWindow, question.c_str(), "Connect to the Internet?",
                                 MB_YESNO | MB_ICONQUESTION);
  // Whatever called, nothing but the program's own pages goes to the shell.
  if (answer == IDYES && IsProgramAddress(address)) {
    const HINSTANCE result =
        ShellExecuteA(nullptr, "", address, "", "", SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
      MessageBoxA(g_app.MainWindow,
                  "Could not start the web-browser.\r\n"
                  "Please make sure a browser is properly installed and try again.",
                  "No web-browser found!", MB_OK | MB_ICONEXCLAMATION);
  }
  if (InfoDialog) EnableWindow(InfoDialog, TRUE);
}

HWND CreateInfoDialog(HWND owner) {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 380, 230, "Information", 8, "MS Sans Serif");
  return CreateDialogIndirectParamA(g_app.Instance, layout.Get(), owner, InfoDialogProc,
                                    reinterpret_cast<LPARAM>(owner));
}

void ShowInfoDialog(HWND owner) {
  RunModalOver(owner, CreateInfoDialog(owner));
}

INT_PTR CALLBACK InfoDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
      case WM_COMMAND:
        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(wParam, lParam);
      case WM_DESTROY:
        return OnDestroy(dialog);
    }
  } catch (...) {
    // Nothing may unwind through the system's dialog code.
  }
  return FALSE;
}

}  // namespace sorvane

// The "Information" dialog: built in memory with its banner, credits, document and link
// buttons; the links open only the program's own addresses, each after a question.
#include "dialogs/info_dialog.h"

#include <richedit.h>
#include <shellapi.h>

#include <memory>

#include "controls/rrbutton/rrbutton.h"
#include "dialogs/info_text.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/point_font.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/gdi.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

// Every control made here is a visible child, so the helpers below pass only the extra styles they
// need.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// What CreateInfoDialog hands to WM_INITDIALOG.
struct InfoDialogSetup {
  // Read only while WM_INITDIALOG runs, and CreateDialogIndirectParamA sends that message before
  // it returns, so the pointer never outlives the string it names.
  HWND owner;
  const std::string* rtf;
};

// The open dialog's own record, from WM_INITDIALOG to WM_NCDESTROY: the links' font, which
// the link buttons use until they are gone.
struct InfoDialogState {
  // Handed to the link buttons by WM_SETFONT, which leaves the font with its creator, so it must
  // stay alive as long as they do; it goes only when the state is detached on WM_NCDESTROY.
  Font linkFont;
};

// A null name gives the executable's own module, so the named icon, cursor and other resources are
// looked up in the executable.
HINSTANCE ProgramModule() { return GetModuleHandleA(nullptr); }

HWND Button(HWND dialog, int id, const std::string& caption, int x, int y, int cx, int cy,
            DWORD style) {
  return CreateRRButton(dialog, id, caption.c_str(), x, y, cx, cy, kChild | style, 0, TRUE);
}

// A button that could not be made gives a null handle, and its setup messages are then skipped
// instead of being sent.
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

// The two links are placed at y 200 and 214, one above the other at the left, beside the Donate
// button at x 180.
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
  Send(b, RRB_SETHOVERCURSOR, 0, reinterpret_cast<LPARAM>(LoadCursorA(ProgramModule(), "HAND")));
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

// Returns the document control, or null when neither kind could be made; both kinds get the same
// id and rectangle, so focus, colouring and EN_SETFOCUS handling work alike for either.
HWND MakeDocument(HWND dialog, const std::string& rtf) {
  HWND text = nullptr;
  // An empty RTF skips RichEdit altogether; a RichEdit that cannot be created, for example because
  // its library is not loaded, also falls through to the plain Edit below.
  if (!rtf.empty()) {
    // A tab stop, so that the keyboard can come back to the document it starts in.
    text = CreateDialogControl(dialog, IDC_INFO_TEXT, "RichEdit", "", 4, 46, 371, 147,
                               kChild | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL |
                                   ES_DISABLENOSCROLL | ES_SAVESEL,
                               WS_EX_CLIENTEDGE);
    if (text) {
      SendMessageA(text, EM_SETOPTIONS, ECOOP_OR, ECO_SELECTIONBAR);
      StreamRtfIn(text, rtf);
    }
  }
  if (!text) {
    text = CreateDialogControl(dialog, IDC_INFO_TEXT, "Edit", PlainInfoText(), 4, 46, 371, 147,
                               kChild | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE, WS_EX_CLIENTEDGE);
  }
  // Made read-only after the content is in, in both branches; a read-only Edit asks for its
  // colours with WM_CTLCOLORSTATIC, which OnCtlColorStatic answers.
  if (text) SendMessageA(text, EM_SETREADONLY, TRUE, 0);
  return text;
}

// Must run after the banner and links exist, since it finds them by id; a missing control gives a
// null handle and its WM_SETFONT goes nowhere.
void SetLinkFonts(HWND dialog, InfoDialogState& s) {
  LOGFONTA stock = {};
  HGDIOBJ ansi = GetStockObject(ANSI_VAR_FONT);
  // If the stock font or GetObjectA fails, stock stays zeroed, its face name is empty and "Arial"
  // is used.
  if (ansi) GetObjectA(ansi, sizeof stock, &stock);
  const char* face = stock.lfFaceName[0] ? stock.lfFaceName : "Arial";
  s.linkFont.Reset(CreatePointFont(face, 9, FW_BOLD, FALSE, TRUE));
  // The banner gets the stock system font, which is never deleted; only the link font is owned by
  // the dialog.
  SendMessageA(GetDlgItem(dialog, IDC_INFO_BANNER), WM_SETFONT,
               reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
  for (int id : {IDC_INFO_PUBLISHER_LINK, IDC_INFO_MAINTAINER_LINK})
    SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, reinterpret_cast<WPARAM>(s.linkFont.Get()),
                 FALSE);
}

// The EM_STREAMIN callback: the next piece of the reader the cookie points to; returns 0.
DWORD CALLBACK RtfStreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG requested,
                                 LONG* delivered) {
  // The cookie is the address of StreamRtfIn's local reader; it stays valid because EM_STREAMIN
  // makes every callback before it returns.
  auto* reader = reinterpret_cast<RtfStreamReader*>(cookie);
  const size_t count = reader->Read(reinterpret_cast<char*>(buffer),
                                    requested > 0 ? static_cast<size_t>(requested) : 0);
  // The count never exceeds the request, so it fits a LONG; a count of 0 ends the stream. Example:
  // 10,000 bytes read 4,096 at a time arrive as 4,096, 4,096, 1,808 and then 0.
  if (delivered) *delivered = static_cast<LONG>(count);
  return 0;
}

// --- handlers ---

INT_PTR OnInitDialog(HWND dialog, const InfoDialogSetup& setup) {
  // The state lives in DWLP_USER until WM_NCDESTROY; the reference is used below to hand its font
  // to the links.
  InfoDialogState& s =
      *AttachWindowState(dialog, std::make_unique<InfoDialogState>(), DWLP_USER);
  if (HICON icon = LoadIconA(ProgramModule(), "HELP1S"))
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // Without an owner the dialog keeps its template position of 0, 0.
  if (setup.owner) CenterDialogOn(setup.owner, dialog, 0);
  MakeBanner(dialog);
  MakeCredits(dialog);
  MakeLink(dialog, IDC_INFO_PUBLISHER_LINK, "Click to visit Holvard's webpage...", 200);
  MakeLink(dialog, IDC_INFO_MAINTAINER_LINK, "Click here to visit my webpage...", 214);
  MakeDonateButton(dialog);
  MakeRRButton(dialog, IDCANCEL, "&Close", 325, 211, 50, 14, kChild | WS_TABSTOP, 0, "OKD2S",
               "OKD1S", TRUE);
  // The document is made after the buttons, and the fonts are set after both, so every control
  // SetLinkFonts looks up already exists.
  HWND text = MakeDocument(dialog, *setup.rtf);
  SetLinkFonts(dialog, s);
  // With no document, returning TRUE lets the dialog manager give the focus to the first control
  // instead.
  if (!text) return TRUE;
  SetFocus(text);
  return FALSE;  // the focus is set
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  // Each time the document gains focus its selection collapses to the start, so tabbing into it
  // shows no highlighted text.
  if (id == IDC_INFO_TEXT && code == EN_SETFOCUS) {
    SendMessageA(GetDlgItem(dialog, IDC_INFO_TEXT), EM_SETSEL, 0, 0);
    return TRUE;
  }
  // Other notifications, such as those of the document, are left to the default handling.
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case IDCANCEL:
      // Escape and the close box also arrive here as IDCANCEL; EndModalDialog gives the owner its
      // input back before destroying the dialog.
      EndModalDialog(dialog);
      return TRUE;
    case IDC_INFO_PUBLISHER_LINK:
      OpenWebPage(dialog, kPublisherAddress, "Would you like to visit the Holvard webpage now?");
      return TRUE;
    case IDC_INFO_MAINTAINER_LINK:
      OpenWebPage(dialog, kMaintainerAddress, "Would you like to visit my webpage now?");
      return TRUE;
    case IDC_INFO_DONATE:
      OpenWebPage(dialog, kDonationAddress,
                  "Do you want to show your support for this project and send\r\n"
                  "a small donation to the creator/maintainer via PayPal now?");
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR OnCtlColorStatic(WPARAM dc, LPARAM control) {
  // Only the document is recoloured; FALSE leaves every other control to the default colours.
  if (GetDlgCtrlID(reinterpret_cast<HWND>(control)) != IDC_INFO_TEXT) return FALSE;
  SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_INFOBK));
  SetTextColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_INFOTEXT));
  // A dialog procedure answers WM_CTLCOLORSTATIC by returning the brush; a system colour brush
  // must not be deleted, so nothing has to free it.
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_INFOBK));
}

INT_PTR Dispatch(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, *reinterpret_cast<const InfoDialogSetup*>(lParam));
    case WM_COMMAND:
      return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(wParam, lParam);
    case WM_NCDESTROY:
      // After the link buttons: their font goes last.
      DetachWindowState<InfoDialogState>(dialog, DWLP_USER);
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK InfoDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("information dialog", FALSE,
                              [&] { return Dispatch(dialog, msg, wParam, lParam); });
}

}  // namespace

int StreamRtfIn(HWND richEdit, const std::string& rtf) {
  RtfStreamReader reader;
  reader.Start(&rtf);
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&reader);
  stream.dwError = 0;
  stream.pfnCallback = RtfStreamCallback;
  SendMessageA(richEdit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  return 1;
}

void OpenWebPage(HWND dialog, const char* address, const std::string& question) {
  // The question is owned by the dialog's owner, and the dialog is disabled meanwhile, so its
  // links take no further click until the box is answered.
  HWND owner = dialog ? GetWindow(dialog, GW_OWNER) : nullptr;
  if (dialog) EnableWindow(dialog, FALSE);
  const int answer = MessageBoxA(owner, question.c_str(), "Connect to the Internet?",
                                 MB_YESNO | MB_ICONQUESTION);
  // Whatever called, nothing but the program's own pages goes to the shell.
  if (answer == IDYES && IsProgramAddress(address)) {
    const HINSTANCE result =
        ShellExecuteA(nullptr, "", address, "", "", SW_SHOWNORMAL);
    // ShellExecuteA reports failure with a value of 32 or less.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
      MessageBoxA(owner,
                  "Could not start the web-browser.\r\n"
                  "Please make sure a browser is properly installed and try again.",
                  "No web-browser found!", MB_OK | MB_ICONEXCLAMATION);
  }
  // Re-enabled on every path, whether the answer was No, the address was refused or the browser
  // failed.
  if (dialog) EnableWindow(dialog, TRUE);
}

HWND CreateInfoDialog(HWND owner, const std::string& rtf) {
  // The template holds no items; every control is made in code during WM_INITDIALOG, inside the
  // 380 by 230 frame.
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 380, 230, "Information", 8, "MS Sans Serif");
  // On the stack, which is enough: WM_INITDIALOG, its only reader, is handled before
  // CreateDialogIndirectParamA returns.
  const InfoDialogSetup setup{owner, &rtf};
  return CreateDialogIndirectParamA(ProgramModule(), layout.Get(), owner, InfoDialogProc,
                                    reinterpret_cast<LPARAM>(&setup));
}

void ShowInfoDialog(HWND owner, const std::string& rtf) {
  // If creation fails, RunModalOver gets a null dialog and returns at once without disabling the
  // owner.
  RunModalOver(owner, CreateInfoDialog(owner, rtf));
}

}  // namespace sorvane

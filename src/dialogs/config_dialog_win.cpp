// The "Configure..." dialog: built in memory, filled from the values it is given, and on OK
// the chosen values go to the host, which applies and saves them; Cancel leaves everything as
// it was.
#include "dialogs/config_dialog.h"

#include <commctrl.h>

#include <memory>
#include <vector>

#include "controls/rrbutton/rrbutton.h"
#include "dialogs/font_size_text.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/point_font.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/window_text.h"
#include "ui/gdi.h"
#include "ui/tooltip.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

// Point size in which DrawFontItem shows each face name, so every entry previews its face at the
// same size.
constexpr int kFontItemPoints = 11;

// Every control made through AddControl gets these styles on top of its own.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// What CreateConfigDialog hands to WM_INITDIALOG.
struct ConfigDialogSetup {
  // The window the dialog is centred on; no centring when null.
  HWND owner;
  // Read only during WM_INITDIALOG, which CreateDialogIndirectParamA sends before it returns, so
  // the caller's value need not outlive creation.
  const ConfigValues* current;
  ConfigDialogHost* host;
};

// The open dialog's own record, from WM_INITDIALOG to WM_NCDESTROY.
struct ConfigDialogState {
  // Called once, by ApplyAndClose on OK.
  ConfigDialogHost* host = nullptr;
  // The Fill functions write the default face and size into this copy, and OK starts from it, so
  // fields the dialog does not show pass through unchanged.
  ConfigValues values;      // as opened, with the default face and size filled in
  HWND toolTip = nullptr;   // an owned popup: it goes with the dialog
};

// Null before WM_INITDIALOG and after WM_NCDESTROY; Dispatch ignores messages in those windows.
ConfigDialogState* StateOf(HWND dialog) {
  return WindowStateOf<ConfigDialogState>(dialog, DWLP_USER);
}

HINSTANCE ProgramModule() { return GetModuleHandleA(nullptr); }

bool IsChecked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// An index of -1 searches the whole list. On a miss the first entry is chosen, which on an empty
// list leaves nothing selected.
void SelectExactOrFirst(HWND combo, const std::string& text) {
  LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text.c_str()));
  if (index == CB_ERR) index = 0;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// --- the font lists ---

// Adds SIZE as list text unless the list has it already.
void AddFontSize(HWND combo, int size) {
  // The duplicate check matters because several raster heights can round to one point size, and
  // each scalable font of the face adds the same list again.
  const std::string text = FontSizeText(size);
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text.c_str())) == CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// EnumFontsA can report one face several times, once for each of its character sets, hence the
// exact-match test. Returning 1 keeps the enumeration going.
int CALLBACK AddFixedFace(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM combo) {
  // The bit is named the wrong way round: set means variable pitch.
  if ((metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) != 0) return 1;
  HWND list = reinterpret_cast<HWND>(combo);
  if (SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  return 1;
}

// Carries the size list and the screen's vertical DPI into AddFaceSizes through the enumeration's
// LPARAM.
struct SizeListing {
  HWND combo;
  int logPixelsY;
};

// Called once for each font of the face. A raster font adds the one size its cell height converts
// to at the screen's DPI. A scalable font adds the whole ScalableFontSizes list.
int CALLBACK AddFaceSizes(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD type, LPARAM data) {
  // The size texts allocate, and nothing may unwind through the system's enumeration: a
  // failure ends it (0).
  return GuardedCall<int>("font sizes", 0, [&] {
    const SizeListing& listing = *reinterpret_cast<const SizeListing*>(data);
    if (type & RASTER_FONTTYPE) {
      const int points =
          RasterPointSize(metrics->tmHeight, metrics->tmInternalLeading, listing.logPixelsY);
      // Raster sizes below 8 points are left out.
      if (points >= 8) AddFontSize(listing.combo, points);
    } else {
      for (int points : ScalableFontSizes()) AddFontSize(listing.combo, points);
    }
    return 1;
  });
}

// Lists the screen's fixed-pitch faces and selects FACE, or the first when the list lacks it.
// An empty FACE becomes the default face once there is any face to list.
void FillFixedFontList(HWND combo, std::string& face) {
  // Emptied first, so a second fill replaces the entries instead of appending to them.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  {
    WindowDC screen(nullptr);
    // Without a screen DC the list stays empty, and the early return below leaves FACE as it was.
    if (screen.dc()) EnumFontsA(screen.dc(), nullptr, AddFixedFace, reinterpret_cast<LPARAM>(combo));
  }
  if (SendMessageA(combo, CB_GETCOUNT, 0, 0) <= 0) return;
  // FACE is set before the lookup. When the list lacks the default, the first entry is shown while
  // FACE keeps the default name, and FillFontSizeList then uses that name.
  if (face.empty()) face = kDefaultViewerFace;
  SelectExactOrFirst(combo, face);
}

// Lists the sizes FACE offers and selects SIZE (0 becomes the default size), or the first.
void FillFontSizeList(const std::string& face, HWND combo, int& size) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // An empty face would enumerate every font of the system.
  if (!face.empty()) {
    WindowDC screen(nullptr);
    if (screen.dc()) {
      // LOGPIXELSY lets AddFaceSizes turn raster cell heights into points.
      SizeListing listing{combo, GetDeviceCaps(screen.dc(), LOGPIXELSY)};
      EnumFontsA(screen.dc(), face.c_str(), AddFaceSizes, reinterpret_cast<LPARAM>(&listing));
    }
  }
  // SIZE refers to the dialog's own values, so the default written here is also what OK starts
  // from.
  if (size == 0) size = kDefaultViewerFontSize;
  // A face that lacks this size shows its first listed size. After an empty face the list is empty
  // and nothing is selected.
  SelectExactOrFirst(combo, FontSizeText(size));
}

// Paints one item of the font list in its own face.
void DrawFontItem(HWND combo, const DRAWITEMSTRUCT& item) {
  // An ID of -1 comes when the list is empty or nothing is selected, so there is no text to draw.
  if (item.itemID == static_cast<UINT>(-1)) return;
  // A change of focus alone (ODA_FOCUS) is not repainted.
  if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  // The closed box's edit part (ODS_COMBOBOXEDIT) is drawn plainly even when its item is selected.
  const bool highlighted =
      (item.itemState & ODS_SELECTED) != 0 && (item.itemState & ODS_COMBOBOXEDIT) == 0;
  const int back = highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(back));
  SetBkColor(dc, GetSysColor(back));
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

  const std::string face = ComboItemText(combo, static_cast<LRESULT>(item.itemID));
  {
    // The font is made and deleted on every paint. SelectedObject is destroyed first, so the old
    // font is back in the DC before Font deletes this one.
    Font font(CreatePointFont(face.c_str(), kFontItemPoints, 0, FALSE, FALSE));
    SelectedObject useFont(dc, font.Get());
    RECT text = item.rcItem;
    text.left += 2;
    DrawTextA(dc, face.c_str(), static_cast<int>(face.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // The focus rectangle marks only highlighted entries in the open list.
  if (highlighted) DrawFocusRect(dc, &item.rcItem);
}

// --- building ---

HWND AddControl(HWND dialog, int id, const char* className, const char* text, int x, int y,
                int cx, int cy, DWORD style, DWORD exStyle = 0) {
  return CreateDialogControl(dialog, id, className, text, x, y, cx, cy, kChild | style, exStyle);
}

void CheckFrom(HWND dialog, int id, bool value) {
  CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

// V is not const because both Fill calls write defaults into it. The face list must be filled
// first, so the size list reads the face that was settled on.
void BuildEditorGroup(HWND dialog, ConfigValues& v) {
  AddControl(dialog, IDC_CFG_EDITOR_GROUP, "BUTTON", "Editor", 4, 0, 232, 45, BS_GROUPBOX);
  AddControl(dialog, IDC_CFG_GRIDLINES, "BUTTON", "Show Grid-lines  (Ctrl+G) ", 10, 10, 98, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  AddControl(dialog, IDC_CFG_WORDWRAP, "BUTTON", "Wordwrap  (Ctrl+W) ", 130, 10, 84, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  AddControl(dialog, -1, "STATIC", "Font", 10, 28, 20, 10, SS_LEFT);
  HWND font = AddControl(dialog, IDC_CFG_FONT, "COMBOBOX", "", 30, 25, 140, 80,
                         CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT |
                             WS_VSCROLL | WS_TABSTOP,
                         WS_EX_CLIENTEDGE);
  AddControl(dialog, -1, "STATIC", "Size", 178, 28, 20, 10, SS_LEFT);
  HWND size = AddControl(dialog, IDC_CFG_SIZE, "COMBOBOX", "", 198, 26, 30, 80,
                         CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
  CheckFrom(dialog, IDC_CFG_WORDWRAP, v.wordWrap);
  CheckFrom(dialog, IDC_CFG_GRIDLINES, v.gridLines);
  if (font) FillFixedFontList(font, v.fontName);
  // Uses v.fontName after FillFixedFontList may have replaced an empty name with the default.
  if (size) FillFontSizeList(v.fontName, size, v.fontSize);
}

void BuildGeneralGroup(HWND dialog, const ConfigValues& v) {
  AddControl(dialog, IDC_CFG_GENERAL_GROUP, "BUTTON", "General", 4, 49, 232, 28, BS_GROUPBOX);
  AddControl(dialog, IDC_CFG_PING, "BUTTON", "Ping when search is done ", 10, 59, 105, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  AddControl(dialog, IDC_CFG_TOOLTIPS, "BUTTON", "Show tooltips ", 130, 59, 65, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  CheckFrom(dialog, IDC_CFG_PING, v.ping);
  CheckFrom(dialog, IDC_CFG_TOOLTIPS, v.toolTips);
  // OK and Cancel are built here as well, so the general group must come after the editor group to
  // keep the tab order.
  MakeRRButton(dialog, IDOK, "&Ok", 134, 81, 50, 15, kChild | WS_TABSTOP, 0, "OKD2S", "OKD1S",
               TRUE);
  MakeRRButton(dialog, IDCANCEL, "&Cancel", 186, 81, 50, 15, kChild | WS_TABSTOP, 0, "EXITD2S",
               "EXITD1S", TRUE);
}

struct ToolTipText {
  int id;
  const char* text;
};

// Only these four controls show a tip; the check boxes have none.
constexpr ToolTipText kToolTips[] = {
    {IDC_CFG_FONT, " Select fixed width editor font... "},
    {IDC_CFG_SIZE, " Select editor font size... "},
    {IDOK, " Apply/save changes and close dialog "},
    {IDCANCEL, " Ignore changes and close dialog "},
};

// The dialog owns the popup, so it is destroyed with the dialog. A control that is missing is
// skipped, and a failed tool is recorded without stopping the others.
HWND BuildToolTips(HWND dialog, bool active) {
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog,
                             nullptr, ProgramModule(), nullptr);
  if (!tip) return nullptr;
  for (const ToolTipText& t : kToolTips)
    if (HWND control = GetDlgItem(dialog, t.id); control && !AddToolTipTool(tip, control, t.text))
      RecordWindowError("tooltips", "a control shows no tip");
  // The tips start out following the saved setting; the Show tooltips box then switches them at
  // once, in OnCommand.
  SendMessageA(tip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
  return tip;
}

// --- applying ---

void ApplyAndClose(HWND dialog, ConfigDialogState& s) {
  ConfigValues chosen = s.values;
  chosen.wordWrap = IsChecked(dialog, IDC_CFG_WORDWRAP);
  chosen.gridLines = IsChecked(dialog, IDC_CFG_GRIDLINES);
  chosen.toolTips = IsChecked(dialog, IDC_CFG_TOOLTIPS);
  chosen.ping = IsChecked(dialog, IDC_CFG_PING);
  HWND fonts = GetDlgItem(dialog, IDC_CFG_FONT);
  // With nothing selected an empty face goes to TakeFontChoice.
  const LRESULT face = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
  const bool fontChanged =
      TakeFontChoice(chosen, face != CB_ERR ? ComboItemText(fonts, face) : std::string(),
                     WindowText(GetDlgItem(dialog, IDC_CFG_SIZE)));
  // The host applies the values while the dialog still exists, and only then is the dialog closed.
  s.host->Apply(chosen, fontChanged);
  EndModalDialog(dialog);
}

// --- handlers ---

INT_PTR OnInitDialog(HWND dialog, const ConfigDialogSetup& setup) {
  // The record is attached before any control is built, so messages that arrive during building
  // already find it.
  auto owned = std::make_unique<ConfigDialogState>();
  owned->host = setup.host;
  owned->values = *setup.current;
  ConfigDialogState& s = *AttachWindowState(dialog, std::move(owned), DWLP_USER);
  if (HICON icon = LoadIconA(ProgramModule(), "TOOL1S"))
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (setup.owner) CenterDialogOn(setup.owner, dialog, 0);
  BuildEditorGroup(dialog, s.values);
  BuildGeneralGroup(dialog, s.values);
  s.toolTip = BuildToolTips(dialog, s.values.toolTips);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // Returning TRUE lets the system give the focus to the first tab stop.
  if (!cancel) return TRUE;
  SetFocus(cancel);
  return FALSE;  // the focus is set
}

INT_PTR OnDrawItem(WPARAM id, LPARAM lParam) {
  // Only the font list is owner-drawn; FALSE leaves any other item to the system.
  if (id != static_cast<WPARAM>(IDC_CFG_FONT) || !lParam) return FALSE;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  DrawFontItem(item->hwndItem, *item);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, ConfigDialogState& s, int id, int code) {
  switch (id) {
    case IDC_CFG_FONT:
      // A confirmed new face refills the size list. It selects the size the dialog was opened
      // with, not the one on screen, or the face's first size when that one is not listed.
      if (code != CBN_SELENDOK) return FALSE;
      {
        HWND fonts = GetDlgItem(dialog, IDC_CFG_FONT);
        const LRESULT chosen = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR)
          FillFontSizeList(ComboItemText(fonts, chosen), GetDlgItem(dialog, IDC_CFG_SIZE),
                           s.values.fontSize);
      }
      return TRUE;
    // Acts on any notification from the box and switches the tips before OK.
    case IDC_CFG_TOOLTIPS:
      if (s.toolTip)
        SendMessageA(s.toolTip, TTM_ACTIVATE, IsChecked(dialog, IDC_CFG_TOOLTIPS), 0);
      return TRUE;
    // Closes without calling the host, so no choice made in the dialog is kept.
    case IDCANCEL:
      if (code != BN_CLICKED) return FALSE;
      EndModalDialog(dialog);
      return TRUE;
    case IDOK:
      if (code != BN_CLICKED) return FALSE;
      ApplyAndClose(dialog, s);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR Dispatch(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG)
    return OnInitDialog(dialog, *reinterpret_cast<const ConfigDialogSetup*>(lParam));
  ConfigDialogState* s = StateOf(dialog);
  if (!s) return FALSE;
  switch (msg) {
    case WM_DRAWITEM:
      return OnDrawItem(wParam, lParam);
    case WM_COMMAND:
      return OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
    case WM_NCDESTROY:
      // WM_NCDESTROY is the window's last message, so the record is deleted here and StateOf
      // returns null afterwards.
      DetachWindowState<ConfigDialogState>(dialog, DWLP_USER);
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // An exception from any handler ends in FALSE (default handling) instead of unwinding through
  // the system's dialog code.
  return GuardedCall<INT_PTR>("configuration dialog", FALSE,
                              [&] { return Dispatch(dialog, msg, wParam, lParam); });
}

}  // namespace

// Returns the dialog modeless and visible. With DS_NOFAILCREATE it is made even when some of its
// controls could not be.
HWND CreateConfigDialog(HWND owner, const ConfigValues& current, ConfigDialogHost& host) {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 239, 99, "Configure...", 8, "MS Sans Serif");
  const ConfigDialogSetup setup{owner, &current, &host};
  return CreateDialogIndirectParamA(ProgramModule(), layout.Get(), owner, ConfigDialogProc,
                                    reinterpret_cast<LPARAM>(&setup));
}

void ShowConfigDialog(HWND owner, const ConfigValues& current, ConfigDialogHost& host) {
  RunModalOver(owner, CreateConfigDialog(owner, current, host));
}

}  // namespace sorvane

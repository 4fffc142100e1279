// The "Configure..." dialog: built in memory, filled from Settings, applied to the viewer and
// the main window and saved on OK; Cancel leaves everything as it was.
#include "dialogs/config_dialog.h"

#include <commctrl.h>

#include <vector>

#include "app/app_state.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "archive/message_view.h"
#include "controls/edit/edm32edit.h"
#include "controls/rrbutton/rrbutton.h"
#include "dialogs/font_size_text.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/point_font.h"

namespace sorvane {

HWND ConfigToolTip = nullptr;

namespace {

constexpr char kDefaultFace[] = "Courier New";
constexpr int kDefaultFontSize = 9;
constexpr int kFontItemPoints = 11;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

std::string ComboItemText(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR || length < 0) return {};
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT n = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (n == CB_ERR || n < 0) return {};
  return std::string(text.data(), static_cast<size_t>(n));
}

std::string WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int n = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return text;
}

bool IsChecked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void SelectExactOrFirst(HWND combo, const std::string& text) {
  LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text.c_str()));
  if (index == CB_ERR) index = 0;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CALLBACK AddFixedFace(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM combo) {
  // The bit is named the wrong way round: set means variable pitch.
  if ((metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) != 0) return 1;
  HWND list = reinterpret_cast<HWND>(combo);
  if (SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  return 1;
}

struct SizeListing {
  HWND combo;
  int logPixelsY;
};

int CALLBACK AddFaceSizes(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD type, LPARAM data) {
  const SizeListing& listing = *reinterpret_cast<const SizeListing*>(data);
  if (type & RASTER_FONTTYPE) {
    const int points =
        RasterPointSize(metrics->tmHeight, metrics->tmInternalLeading, listing.logPixelsY);
    if (points >= 8) AddFontSize(listing.combo, points);
  } else {
    for (int points : ScalableFontSizes()) AddFontSize(listing.combo, points);
  }
  return 1;
}

// --- building ---

HWND AddControl(HWND dialog, int id, const char* className, const char* text, int x, int y,
                int cx, int cy, DWORD style, DWORD exStyle = 0) {
  return CreateDialogControl(dialog, id, className, text, x, y, cx, cy, kChild | style, exStyle);
}

void CheckFrom(HWND dialog, int id, int32_t value) {
  CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

void BuildEditorGroup(HWND dialog) {
  const Settings& s = g_app.Settings;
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
  CheckFrom(dialog, IDC_CFG_WORDWRAP, s.WordWrap);
  CheckFrom(dialog, IDC_CFG_GRIDLINES, s.GridLines);
  if (font) FillFixedFontList(font);
  if (size) FillFontSizeList(g_app.Settings.FontName, size);
}

void BuildGeneralGroup(HWND dialog) {
  const Settings& s = g_app.Settings;
  AddControl(dialog, IDC_CFG_GENERAL_GROUP, "BUTTON", "General", 4, 49, 232, 28, BS_GROUPBOX);
  AddControl(dialog, IDC_CFG_PING, "BUTTON", "Ping when search is done ", 10, 59, 105, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  AddControl(dialog, IDC_CFG_TOOLTIPS, "BUTTON", "Show tooltips ", 130, 59, 65, 12,
             BS_AUTOCHECKBOX | WS_TABSTOP);
  CheckFrom(dialog, IDC_CFG_PING, s.Ping);
  CheckFrom(dialog, IDC_CFG_TOOLTIPS, s.ToolTips);
  MakeRRButton(dialog, IDOK, "&Ok", 134, 81, 50, 15, kChild | WS_TABSTOP, 0, "OKD2S", "OKD1S",
               TRUE);
  MakeRRButton(dialog, IDCANCEL, "&Cancel", 186, 81, 50, 15, kChild | WS_TABSTOP, 0, "EXITD2S",
               "EXITD1S", TRUE);
}

struct ToolTipText {
  int id;
  const char* text;
};

constexpr ToolTipText kToolTips[] = {
    {IDC_CFG_FONT, " Select fixed width editor font... "},
    {IDC_CFG_SIZE, " Select editor font size... "},
    {IDOK, " Apply/save changes and close dialog "},
    {IDCANCEL, " Ignore changes and close dialog "},
};

void BuildToolTips(HWND dialog) {
  ConfigToolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  dialog, nullptr, g_app.Instance, nullptr);
  if (!ConfigToolTip) return;
  for (const ToolTipText& tip : kToolTips)
    if (HWND control = GetDlgItem(dialog, tip.id)) AddToolTip(control, ConfigToolTip, tip.text);
  SendMessageA(ConfigToolTip, TTM_ACTIVATE, g_app.Settings.ToolTips ? TRUE : FALSE, 0);
}

// --- applying ---

// True when the chosen face or size differs from the settings (which then take it).
bool TakeFont(HWND dialog) {
  Settings& s = g_app.Settings;
  bool changed = false;
  HWND fontCombo = GetDlgItem(dialog, IDC_CFG_FONT);
  const LRESULT chosen = SendMessageA(fontCombo, CB_GETCURSEL, 0, 0);
  const std::string face =
      chosen != CB_ERR ? ComboItemText(fontCombo, chosen).substr(0, kFontNameMax) : std::string();
  if (!face.empty() && face != s.FontName) {
    s.FontName = face;
    changed = true;
  } else if (s.FontName.empty()) {
    s.FontName = kDefaultFace;
    changed = true;
  }
  if (s.FontSize == 0) s.FontSize = kDefaultFontSize;
  const int size = FontSizeFromText(WindowTextOf(GetDlgItem(dialog, IDC_CFG_SIZE)));
  if (size > 0 && size != s.FontSize) {
    s.FontSize = size;
    changed = true;
  }
  return changed;
}

void ApplyConfig(HWND dialog) {
  Settings& s = g_app.Settings;
  HWND viewer = g_app.Viewer;

  s.WordWrap = IsChecked(dialog, IDC_CFG_WORDWRAP) ? 1 : 0;
  const bool wrapShown =
      g_app.WordWrapBox && SendMessageA(g_app.WordWrapBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (g_app.WordWrapBox)
    SendMessageA(g_app.WordWrapBox, BM_SETCHECK, s.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
  if (viewer) SendMessageA(viewer, EDM_SETWORDWRAP, static_cast<WPARAM>(s.WordWrap), 0);
  if ((s.WordWrap != 0) != wrapShown) ShowSelectedTopic();

  s.GridLines = IsChecked(dialog, IDC_CFG_GRIDLINES) ? 1 : 0;
  if (viewer) SendMessageA(viewer, EDM_SETGRIDLINES, static_cast<WPARAM>(s.GridLines), 1);

  s.ToolTips = IsChecked(dialog, IDC_CFG_TOOLTIPS) ? 1 : 0;
  if (g_app.TooltipWindow)
    SendMessageA(g_app.TooltipWindow, TTM_ACTIVATE, s.ToolTips ? TRUE : FALSE, 0);

  s.Ping = IsChecked(dialog, IDC_CFG_PING) ? 1 : 0;

  if (TakeFont(dialog)) {
    if (viewer) edmSetFont(viewer, s.FontName.c_str(), s.FontSize, 0, FALSE, FALSE);
    if (s.WordWrap) ShowSelectedTopic();
  }
}

// --- handlers ---

INT_PTR OnInitDialog(HWND dialog, LPARAM owner) {
  if (HICON icon = LoadIconA(g_app.Instance, "TOOL1S"))
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (owner) CenterDialogOn(reinterpret_cast<HWND>(owner), dialog, 0);
  BuildEditorGroup(dialog);
  BuildGeneralGroup(dialog);
  BuildToolTips(dialog);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (!cancel) return TRUE;
  SetFocus(cancel);
  return FALSE;  // the focus is set
}

INT_PTR OnDrawItem(WPARAM id, LPARAM lParam) {
  if (id != static_cast<WPARAM>(IDC_CFG_FONT) || !lParam) return FALSE;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  DrawFontItem(item->hwndItem, *item);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_CFG_FONT:
      if (code != CBN_SELENDOK) return FALSE;
      {
        HWND fonts = GetDlgItem(dialog, IDC_CFG_FONT);
        const LRESULT chosen = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR)
          FillFontSizeList(ComboItemText(fonts, chosen), GetDlgItem(dialog, IDC_CFG_SIZE));
      }
      return TRUE;
    case IDC_CFG_TOOLTIPS:
      if (ConfigToolTip)
        SendMessageA(ConfigToolTip, TTM_ACTIVATE, IsChecked(dialog, IDC_CFG_TOOLTIPS), 0);
      return TRUE;
    case IDCANCEL:
      if (code != BN_CLICKED) return FALSE;
      EndModalDialog(dialog);
      return TRUE;
    case IDOK:
      if (code != BN_CLICKED) return FALSE;
      ApplyConfig(dialog);
      SaveSettings();
      EndModalDialog(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

// The tooltip is an owned popup and has gone already.
INT_PTR OnDestroy() {
  ConfigToolTip = nullptr;
  return FALSE;
}

}  // namespace

void FillFixedFontList(HWND combo) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  if (HDC screen = GetDC(nullptr)) {
    EnumFontsA(screen, nullptr, AddFixedFace, reinterpret_cast<LPARAM>(combo));
    ReleaseDC(nullptr, screen);
  }
  if (SendMessageA(combo, CB_GETCOUNT, 0, 0) <= 0) return;
  Settings& s = g_app.Settings;
  if (s.FontName.empty()) s.FontName = kDefaultFace;
  SelectExactOrFirst(combo, s.FontName);
}

void FillFontSizeList(const std::string& face, HWND combo) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // An empty face would enumerate every font of the system.
  if (!face.empty()) {
    if (HDC screen = GetDC(nullptr)) {
      SizeListing listing{combo, GetDeviceCaps(screen, LOGPIXELSY)};
      EnumFontsA(screen, face.c_str(), AddFaceSizes, reinterpret_cast<LPARAM>(&listing));
      ReleaseDC(nullptr, screen);
    }
  }
  Settings& s = g_app.Settings;
  if (s.FontSize == 0) s.FontSize = kDefaultFontSize;
  SelectExactOrFirst(combo, FontSizeText(s.FontSize));
}

void AddFontSize(HWND combo, int size) {
  const std::string text = FontSizeText(size);
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text.c_str())) == CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void DrawFontItem(HWND combo, const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  const bool highlighted =
      (item.itemState & ODS_SELECTED) != 0 && (item.itemState & ODS_COMBOBOXEDIT) == 0;
  const int back = highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(back));
  SetBkColor(dc, GetSysColor(back));
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

  const std::string face = ComboItemText(combo, static_cast<LRESULT>(item.itemID));
  HFONT font = CreatePointFont(face.c_str(), kFontItemPoints, 0, FALSE, FALSE);
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  RECT text = item.rcItem;
  text.left += 2;
  DrawTextA(dc, face.c_str(), static_cast<int>(face.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (previous) SelectObject(dc, previous);
  if (font) DeleteObject(font);
  if (highlighted) DrawFocusRect(dc, &item.rcItem);
}

HWND CreateConfigDialog(HWND owner) {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 239, 99, "Configure...", 8, "MS Sans Serif");
  return CreateDialogIndirectParamA(g_app.Instance, layout.Get(), owner, ConfigDialogProc,
                                    reinterpret_cast<LPARAM>(owner));
}

void ShowConfigDialog(HWND owner) {
  RunModalOver(owner, CreateConfigDialog(owner));
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
      case WM_DRAWITEM:
        return OnDrawItem(wParam, lParam);
      case WM_COMMAND:
        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      case WM_DESTROY:
        return OnDestroy();
    }
  } catch (...) {
    // Nothing may unwind through the system's dialog code.
  }
  return FALSE;
}

}  // namespace sorvane

// The main window's controls beyond the standard ones, its tooltips, icon and layout.
#include <windows.h>
#include <commctrl.h>

#include "app/app_state.h"
#include "app/control_ids.h"
#include "app/dialog_geometry.h"
#include "app/main_window.h"

namespace sorvane {

namespace {

// The tooltip control of comctl32 version 5 (no manifest) expects the original TOOLINFO size.
constexpr UINT kToolInfoSize = 48;

struct ToolTipText {
  int id;
  const char* text;
};

// Texts keep their blanks: they pad the tip inside its frame.
constexpr ToolTipText kToolTips[] = {
    {IDC_FORUM_LIST, " List forum messages + mark/unmark forums to search in."},
    {IDC_FIND, " Search in Forums "},
    {IDC_INFO, " Program information and brief help... "},
    {IDC_EXIT, " Close the program "},
    {IDC_FIND_IN_TEXT, " Search in text  (F3) "},
    {IDC_CONFIG, " Program configuration... "},
    {IDC_SORT_TOPIC, " Sort by Topic "},
    {IDC_SORT_NAME, " Sort by Name "},
    {IDC_SORT_DATE, " Sort by Date "},
    {IDC_SORT_FORUM, " Sort by Forum "},
    {IDC_WORDWRAP, " Editor wordwrap on/off  (Ctrl+W) "},
};

HWND FindControl(int id) {
  HWND control = GetDlgItem(g_app.MainWindow, id);
  if (control || !g_app.ListPanel) return control;
  return GetDlgItem(g_app.ListPanel, id);  // the sort buttons live in the list panel
}

void CreateWordWrapBox(HWND main) {
  g_app.WordWrapBox = CreateDialogControl(main, IDC_WORDWRAP, "BUTTON", "&Word wrap ", 224, 156,
                                          48, 12,
                                          WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0);
  SendMessageA(g_app.WordWrapBox, BM_SETCHECK,
               g_app.Settings.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CreateToolTips(HWND main) {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  g_app.TooltipWindow =
      CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr,
                      g_app.Instance, nullptr);
  if (!g_app.TooltipWindow) return;
  for (const ToolTipText& tip : kToolTips) {
    HWND control = FindControl(tip.id);
    if (control) AddToolTip(control, g_app.TooltipWindow, tip.text);
  }
  SendMessageA(g_app.TooltipWindow, TTM_ACTIVATE, g_app.Settings.ToolTips ? TRUE : FALSE, 0);
}

void SetProgramIcon(HWND main) {
  HICON icon = LoadIconA(g_app.Instance, "ATEMBA");
  if (!icon) return;
  SendMessageA(main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SendMessageA(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

LRESULT AddToolTip(HWND control, HWND tooltip, const char* text) {
  TOOLINFOA info = {};
  info.cbSize = kToolInfoSize;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<char*>(text);
  TOOLINFOA existing = info;
  existing.lpszText = nullptr;
  if (SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&existing)))
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&existing));
  return SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

bool BuildMainWindowControls() {
  HWND main = g_app.MainWindow;
  CreateWordWrapBox(main);
  CreateToolTips(main);
  SetProgramIcon(main);
  return true;
}

void LayoutMainWindow() {
  // Only the list panel and the viewer change size with the window.
  if (!g_app.ListPanel && !g_app.Viewer) return;
}

void LayoutListPanel() {
  if (!g_app.ListPanel) return;
}

}  // namespace sorvane

// The main window's controls beyond the standard ones, its tooltips, icon and layout.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "ui/subclass.h"
#include "ui/tooltip.h"
#include "app/forum_list.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "archive/forum_catalogue.h"
#include "controls/edit/edm32edit.h"
#include "controls/rrbutton/rrbutton.h"
#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "dialogs/viewer_context_menu.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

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
    {IDC_SORT_THREAD, " Show by Thread  (F7) "},
    {IDC_WORDWRAP, " Editor wordwrap on/off  (Ctrl+W) "},
};

HWND FindControl(const MainWindow& app, int id) {
  HWND control = GetDlgItem(app.Window, id);
  if (control || !app.ListPanel) return control;
  return GetDlgItem(app.ListPanel, id);  // the sort buttons live in the list panel
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

void CreateToolbarButtons(HWND main) {
  HWND find = MakeRRButton(main, IDC_FIND, "&Find", 269, 17, 40, 14, kChild | WS_TABSTOP, 0,
                           "FINDFM2S", "FINDFM1S", TRUE);
  SendMessageA(find, RRB_SETIMAGEMARGINTOP, static_cast<WPARAM>(-1), 0);
  HWND info = MakeRRButton(main, IDC_INFO, "&Info", 312, 17, 40, 14, kChild | WS_TABSTOP, 0,
                           "HELP2S", "HELP1S", TRUE);
  SendMessageA(info, RRB_SETIMAGEMARGINTOP, static_cast<WPARAM>(-1), 0);
  MakeRRButton(main, IDC_EXIT, "E&xit", 355, 17, 40, 14, kChild | WS_TABSTOP, 0, "EXIT2S",
               "EXIT1S", TRUE);
}

// False when a control of the panel could not be subclassed (no memory): its keys and
// clicks would do nothing.
bool CreateListPanel(MainWindow& app, HWND main) {
  // The panel starts 4 units below the query box, level with its left edge; LayoutMainWindow later
  // resizes it and, on a display that is not 96 dpi, moves it to 7 dialog units below the box.
  RECT query = ChildRect(app.Query);
  // WS_EX_CONTROLPARENT lets the dialog manager's Tab and mnemonic keys reach the sort buttons and
  // the list inside this static panel.
  app.ListPanel = CreateWindowExA(WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, "STATIC", "", kChild,
                                    query.left, query.bottom + 4, 438, 98, main,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LIST_PANEL)),
                                    app.Instance, nullptr);
  // Without its procedure the panel's controls would lie dead, so start-up ends here and
  // BuildMainWindowControls returns false.
  if (!SubclassControl(app.ListPanel, ListPanelProc)) return false;

  struct SortButtonPlace {
    int id;
    const char* caption;
    int x, y, w;
    DWORD style;
  };
  // These places hold only until LayoutListPanel moves the buttons to the list's column edges and
  // makes them 16 pixels high; Thread starts over the right end of Topic(s), and only Topic(s) is
  // a tab stop.
  const SortButtonPlace places[] = {
      {IDC_SORT_TOPIC, "&Topic(s)", -1, -1, 224, WS_TABSTOP},
      {IDC_SORT_NAME, "Na&me", 219, -2, 77, 0},
      {IDC_SORT_DATE, "&Date", 293, -2, 74, 0},
      {IDC_SORT_FORUM, "F&orum", 364, -2, 72, 0},
      {IDC_SORT_THREAD, "T&hread", 160, -2, 60, 0},
  };
  for (const SortButtonPlace& p : places) {
    HWND button = CreateRRButton(app.ListPanel, p.id, p.caption, p.x, p.y, p.w, 20,
                                 kChild | p.style, 0, FALSE);
    SendMessageA(button, RRB_SETFACECOLOR, GetSysColor(COLOR_BTNFACE), 0);
    SendMessageA(button, RRB_SETROUND, 0, 0);
    SendMessageA(button, RRB_SETBORDER, 1, 0);
    SendMessageA(button, RRB_SETIMAGEPOS, static_cast<WPARAM>(-3), 0);
    SendMessageA(button, RRB_SETIMAGEMARGINRIGHT, 2, 0);
    SendMessageA(button, RRB_SETIMAGEMARGINTOP, 0, 0);
    // The index is the id minus IDC_SORT_TOPIC, so the five ids must run consecutively in the
    // header's order Topic(s), Name, Date, Forum, Thread, or this writes outside the array.
    app.SortButtons[p.id - IDC_SORT_TOPIC] = button;
  }
  // Before any sort by a button, the Date button counts as the current one.
  app.CurrentSortButton = app.SortButtons[IDC_SORT_DATE - IDC_SORT_TOPIC];

  // The list sits under the 16-pixel row of header buttons, where LayoutListPanel keeps it.
  app.TopicList = CreateVList32(app.ListPanel, IDC_TOPIC_LIST, 0, 16, 436, 83, FALSE);
  TellTopicListForumNames(app);
  if (!SubclassControl(app.TopicList, TopicListProc)) return false;
  // The model reaches the list only through ShowRows, which sends to TopicList; it gets this
  // object as its view once the list exists and is subclassed.
  app.Topics.SetView(&app);
  return true;
}

void CreateStatusAndTextButtons(MainWindow& app, HWND main) {
  // The status is a button held in a fixed state with etched text, so it serves as a label;
  // ShowRecordedError writes a window procedure's errors into it.
  app.Status = CreateRRButton(main, IDC_STATUS, "", 3, 155, 104, 13, kChild, 0, TRUE);
  SendMessageA(app.Status, RRB_SETFIXEDSTATE, 1, 0);
  SendMessageA(app.Status, RRB_SETETCHEDTEXT, 1, 0);
  MakeRRButton(main, IDC_FIND_IN_TEXT, " &Search", 114, 155, 48, 14, kChild | WS_TABSTOP, 0,
               "FINDTX2S", "FINDTX1S", TRUE);
  MakeRRButton(main, IDC_CONFIG, " &Cfg", 164, 155, 48, 14, kChild | WS_TABSTOP, 0, "TOOL2S",
               "TOOL1S", TRUE);
}

void CreateWordWrapBox(MainWindow& app, HWND main) {
  app.WordWrapBox = CreateDialogControl(main, IDC_WORDWRAP, "BUTTON", "&Word wrap ", 224, 156,
                                          48, 12,
                                          WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0);
  // The box and the viewer's EDM_SETWORDWRAP both take Settings.WordWrap, so the two agree at
  // start.
  SendMessageA(app.WordWrapBox, BM_SETCHECK,
               app.Settings.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
}

// False ends start-up: after a message box when the viewer cannot be made, silently when its
// context menu cannot be installed.
bool CreateViewer(MainWindow& app, HWND main) {
  app.Viewer = CreateEdm32edit(main, IDC_VIEWER, -2, 172, 426, 168,
                                 kChild | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                 TRUE);
  if (!app.Viewer) {
    MessageBoxA(main, "Initiation failed!", "", 0);
    return false;
  }
  if (!InstallViewerMenu(app.Viewer, &app)) return false;
  // Coloring, word wrap, keyword case and grid lines follow the settings; quote mode and word
  // dragging are always on, line tips and drag-and-drop always off.
  const Settings& s = app.Settings;
  HWND v = app.Viewer;
  SendMessageA(v, EDM_SETCOLORING, s.ViewerColoring ? 1 : 0, 0);
  SendMessageA(v, EDM_SETWORDWRAP, s.WordWrap ? 1 : 0, 0);
  SendMessageA(v, EDM_SETQUOTEMODE, 1, 0);
  SendMessageA(v, EDM_SETKEYWORDCASE, s.ViewerKeywordCase ? 1 : 0, 0);
  SendMessageA(v, EDM_SETGRIDLINES, s.GridLines ? 1 : 0, 0);
  SendMessageA(v, EDM_SETLINETIP, 0, 0);
  SendMessageA(v, EDM_SETWORDDRAG, 1, 0);
  SendMessageA(v, EDM_SETDRAGDROP, 0, 0);
  return true;
}

void CreateToolTips(MainWindow& app, HWND main) {
  // ICC_BAR_CLASSES registers the common tooltip class among others, which the CreateWindowExA
  // below needs.
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  app.TooltipWindow =
      CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr,
                      app.Instance, nullptr);
  // Without a tooltip window the program goes on with no tips.
  if (!app.TooltipWindow) return;
  for (const ToolTipText& tip : kToolTips) {
    // A control that is not found is skipped; one that is found but refuses its tip is only
    // recorded.
    HWND control = FindControl(app, tip.id);
    if (control && !AddToolTipTool(app.TooltipWindow, control, tip.text))
      RecordWindowError("tooltips", "a control shows no tip");
  }
  // The tools are always added and the setting only activates them, so switching tips on later
  // needs just another TTM_ACTIVATE.
  SendMessageA(app.TooltipWindow, TTM_ACTIVATE, app.Settings.ToolTips ? TRUE : FALSE, 0);
}

void SetProgramIcon(const MainWindow& app, HWND main) {
  // A missing icon resource leaves the window's default icon; one icon serves both the small and
  // the big slot.
  HICON icon = LoadIconA(app.Instance, "ATEMBA");
  if (!icon) return;
  SendMessageA(main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SendMessageA(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

// If no stock font is returned, the sort buttons keep their own font. An empty font name or a zero
// size falls back to Courier New at 9; both are written into Settings, so they are what the
// settings file gets on exit.
void SetUpMainWindowControls(MainWindow& app) {
  HGDIOBJ headerFont = GetStockObject(ANSI_VAR_FONT);
  if (headerFont) {
    for (HWND button : app.SortButtons)
      SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(headerFont), 0);
  }
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
  Settings& s = app.Settings;
  if (s.FontName.empty()) s.FontName = "Courier New";
  if (s.FontSize == 0) s.FontSize = 9;
  edmSetFont(app.Viewer, s.FontName.c_str(), s.FontSize, 0, FALSE, FALSE);
}

// The order matters: the panel is placed under app.Query, and the tips come after every control so
// that FindControl finds them. Only the panel and the viewer can end start-up; failed tips or icon
// do not.
bool BuildMainWindowControls(MainWindow& app) {
  HWND main = app.Window;
  CreateToolbarButtons(main);
  if (!CreateListPanel(app, main)) return false;
  CreateStatusAndTextButtons(app, main);
  CreateWordWrapBox(app, main);
  if (!CreateViewer(app, main)) return false;
  CreateToolTips(app, main);
  SetProgramIcon(app, main);
  return true;
}

void LayoutMainWindow(MainWindow& app) {
  HWND main = app.Window;
  // WM_SIZE can come before the panel and the list exist; until then there is nothing to lay out.
  if (!main || !app.ListPanel || !app.TopicList) return;

  // The panel shows six rows of the topic list's font, whatever that font is.
  HDC dc = GetDC(app.TopicList);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(app.TopicList, WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  int contentHeight;
  // At 96 dpi six rows of 13-pixel text give 6*13+2 = 80 pixels; elsewhere, with 16-pixel text,
  // 6*16-4 = 92, and the panel is also moved down to 7 dialog units below the query box.
  if (GetDeviceCaps(dc, LOGPIXELSY) == 96) {
    contentHeight = 6 * metrics.tmHeight + 2;
  } else {
    contentHeight = 6 * metrics.tmHeight - 4;
    RECT query = ChildRect(app.Query);
    SetWindowPos(app.ListPanel, nullptr, query.left,
                 query.bottom + DialogUnitsToPixelsY(main, 7), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(app.TopicList, dc);

  RECT window, panel;
  GetWindowRect(main, &window);
  panel = ChildRect(app.ListPanel);
  // The panel reaches to 7 dialog units short of the window's outer right edge: a window 420 units
  // wide with the panel at 5 units gives 408.
  const int widthDu = PixelsToDialogUnitsX(main, window.right - window.left) -
                      PixelsToDialogUnitsX(main, panel.left) - 7;
  // Whatever the row height works out to, the panel's height in dialog units is 60 plus those six
  // rows.
  const int heightDu = 60 + PixelsToDialogUnitsY(main, contentHeight);
  SetWindowPos(app.ListPanel, nullptr, 0, 0, DialogUnitsToPixelsX(main, widthDu),
               DialogUnitsToPixelsY(main, heightDu), SWP_NOMOVE | SWP_NOZORDER);

  if (app.Viewer) {
    RECT viewer;
    GetWindowRect(app.Viewer, &viewer);
    // The viewer keeps its top; its width and height come from the window rectangle in screen
    // pixels, frame included, less 4 and 2.
    SetWindowPos(app.Viewer, nullptr, 0, 0, (window.right - window.left) - 4,
                 (window.bottom - viewer.top) - 2, SWP_NOMOVE | SWP_NOZORDER);
  }
}

void LayoutListPanel(MainWindow& app) {
  if (!app.ListPanel || !app.TopicList) return;
  RECT client;
  GetClientRect(app.ListPanel, &client);
  const int width = client.right;
  // The list fills the panel below the 16-pixel header row.
  MoveWindow(app.TopicList, 0, 16, width, client.bottom - 16, TRUE);
  // The buttons meet at the list's grid lines, two pixels right of each column: the Date
  // column is as wide as its widest text in the list's font, the others share the rest.
  VListColumns c = {};
  SendMessageA(app.TopicList, VLM_GETCOLUMNS, 0, reinterpret_cast<LPARAM>(&c));
  // Each edge is a column's right grid line plus 2; the last is the panel's width, so Forum
  // reaches the right end.
  const int edges[5] = {0, c.topicRight + 2, c.nameRight + 2, c.dateRight + 2, width};
  // The Thread button takes the right end of the Topic(s) column, whose rows it orders.
  const int thread = std::min(width / 6, edges[1] / 2);
  // Buttons 0..3 are Topic(s), Name, Date and Forum in SortButtons order; only Topic(s) is
  // shortened, by the Thread button's width.
  for (int i = 0; i < 4; ++i) {
    const int right = i == 0 ? edges[1] - thread : edges[i + 1];
    MoveWindow(app.SortButtons[i], edges[i], 0, right - edges[i], 16, TRUE);
  }
  MoveWindow(app.SortButtons[4], edges[1] - thread, 0, thread, 16, TRUE);
}

}  // namespace sorvane

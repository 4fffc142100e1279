// The main window after start-up: its controls, their texts, items and places, its size and
// state, and closing it.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

#include "ui/subclass.h"
#include "app/main_window.h"
#include "base/version.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "ui/message_pump.h"
#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "app/main_window.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

// Reads the text of every list-box item in index order, through a 300-byte buffer for each item.
std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[300] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

using MainWindow = MainWindowTest;

// Each case is checked by mask: a control must carry at least the listed style bits and be
// visible, and extra bits are allowed.
TEST_F(MainWindow, StandardControlsHaveTheirClassesTextsAndStyles) {
  ASSERT_TRUE(Start());
  struct Case {
    int id;
    const char* className;
    const char* text;
    DWORD style;
  };
  const Case cases[] = {
      {IDC_FORUM_LIST, "ListBox", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP},
      {IDC_QUERY, "ComboBox", "",
       CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL | WS_TABSTOP | WS_CLIPCHILDREN},
      {IDC_MATCH_MODE, "ComboBox", "Find all words", CBS_DROPDOWNLIST | WS_TABSTOP | WS_CLIPCHILDREN},
      {IDC_IN_LABEL, "Static", "in", SS_LEFT},
      {IDC_SEARCH_FIELD, "ComboBox", "Entire message", CBS_DROPDOWNLIST | WS_TABSTOP | WS_CLIPCHILDREN},
      {IDC_SCOPE, "ComboBox", "in All marked forums", CBS_DROPDOWNLIST | WS_TABSTOP | WS_CLIPCHILDREN},
      {IDC_WORDWRAP, "Button", "&Word wrap ", BS_AUTOCHECKBOX | WS_TABSTOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND control = GetDlgItem(main_, c.id);
    ASSERT_TRUE(control);
    EXPECT_EQ(ClassNameOf(control), c.className);
    EXPECT_EQ(WindowText(control), c.text);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    EXPECT_EQ(style & c.style, c.style);
    EXPECT_TRUE(style & WS_VISIBLE);
  }
  // The forum list also needs the sunken client-edge frame in its extended style.
  const DWORD listEx = static_cast<DWORD>(GetWindowLongA(app().ForumList, GWL_EXSTYLE));
  EXPECT_TRUE(listEx & WS_EX_CLIENTEDGE);
}

// An archive made by the importer names its forums in Forums.ini: the forum list, the scope
// box and the Forum column's sorting use those names; the others keep the catalogue's.
TEST_F(MainWindow, ForumsNamedByTheArchiveShowTheirNames) {
  // Forum 3's empty entry must keep the catalogue name, and forum 15 must stay "Favorites" in
  // spite of its own entry.
  folder_->Write("Forums.ini", "[Forums]\r\n1=USRP users\r\n3=\r\n15=Not favourites\r\n");
  ASSERT_TRUE(Start());
  const std::vector<std::string> forums = ListItems(app().ForumList);
  ASSERT_EQ(forums.size(), 15u);
  EXPECT_EQ(forums[0], "USRP users");
  EXPECT_EQ(forums[1], "2000 - mx4-l");
  EXPECT_EQ(forums[2], "2001 - mx4-l");  // an empty name counts as none
  EXPECT_EQ(forums[14], "Favorites");
  const std::vector<std::string> scope = ComboItems(app().Scope);
  // The scope box shows the archive's full name for a named forum but only the year part of a
  // catalogue name, so "2000 - mx4-l" becomes "in 2000".
  EXPECT_EQ(scope[1], "in USRP users");
  EXPECT_EQ(scope[2], "in 2000");
  EXPECT_EQ(app().ForumNames[1], "USRP users");
}

TEST_F(MainWindow, ListsAndOptionBoxesHoldTheirItems) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(ListItems(app().ForumList),
            (std::vector<std::string>{"1999 - mx4-l", "2000 - mx4-l", "2001 - mx4-l",
                                      "2002 - mx4-l", "2003 - mx4-l", "2004 - mx4-l",
                                      "2005 - mx4-l", "2006 - mx4-l", "2007 - mx4-l",
                                      "2008 - mx4-l", "2002-2007 - MX4-Dioramas",
                                      "2000-2008 - MX4-Macros", "2001-2008 - mx4-tool-l",
                                      "2000-2008 - mx4-dev-l", "Favorites"}));
  EXPECT_EQ(ComboItems(app().MatchMode),
            (std::vector<std::string>{"Find all words", "Find any word", "Find exact match"}));
  EXPECT_EQ(ComboItems(app().SearchField),
            (std::vector<std::string>{"Entire message", "Subject only", "Author only"}));
  std::vector<std::string> scope = ComboItems(app().Scope);
  // The 16 entries are "All marked forums" first, then one per forum in list order, so Favorites
  // is at index 15.
  ASSERT_EQ(scope.size(), 16u);
  EXPECT_EQ(scope[0], "in All marked forums");
  EXPECT_EQ(scope[1], "in 1999");
  EXPECT_EQ(scope[11], "in MX4-Dioramas");
  EXPECT_EQ(scope[15], "in Favorites");
  // Each option box starts on its first item, and the query box holds no history items because
  // this test writes no settings.
  for (HWND combo : {app().MatchMode, app().SearchField, app().Scope})
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(MainWindow, FirstStartMarksAllForumsAndCentres) {
  ASSERT_FALSE(folder_->Exists("Sorvane.ini"));
  ASSERT_TRUE(Start());
  EXPECT_FALSE(folder_->Exists("Sorvane.ini"));  // reading creates nothing; closing writes it
  // With no settings file, each of the 15 forums carries item data -1, and the test reads that as
  // every forum being marked.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(SendMessageA(app().ForumList, LB_GETITEMDATA, i, 0), -1);
  EXPECT_EQ(app().Settings.ToolTips, 1);
  EXPECT_EQ(app().Settings.Ping, 1);
  EXPECT_EQ(app().Settings.ViewerKeywordCase, 1);

  RECT client, window, work;
  GetClientRect(main_, &client);
  // The size is compared in dialog units with a tolerance of 1 to allow for rounding between
  // pixels and units. The centre must fall within 2 pixels of the work area's centre.
  EXPECT_NEAR(PixelsToDialogUnitsX(main_, client.right), kDefaultWidthDu, 1);
  EXPECT_NEAR(PixelsToDialogUnitsY(main_, client.bottom), kDefaultHeightDu, 1);
  GetWindowRect(main_, &window);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);

  // The window's title and style.
  EXPECT_EQ(WindowText(main_), SORVANE_TITLE);
  // The main window must carry every bit of WS_OVERLAPPEDWINDOW.
  const DWORD style = static_cast<DWORD>(GetWindowLongA(main_, GWL_STYLE));
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
}

// The first run's Close writes Sorvane.ini. A start that then reads that file gets
// ViewerKeywordCase 0, where a first start got 1.
TEST_F(MainWindow, SecondStartSendsKeywordCaseZero) {
  ASSERT_TRUE(Start());
  Close();
  ASSERT_TRUE(Start());
  EXPECT_EQ(app().Settings.ViewerKeywordCase, 0);
}

TEST_F(MainWindow, SubclassesTheForumListAndOptionBoxes) {
  ASSERT_TRUE(Start());
  for (HWND control : {app().ForumList, app().Query, app().MatchMode, app().SearchField})
    EXPECT_TRUE(IsSubclassed(control));
}

TEST_F(MainWindow, EscapeAndTheCloseBoxDestroyTheWindowAndSave) {
  // Round 0 closes through the fixture's Close and round 1 through WM_CLOSE. Both must destroy the
  // window, save ShowState 1 and take the subclass off the forum list.
  for (UINT closing : {0u, 1u}) {
    SCOPED_TRACE(closing);
    ASSERT_TRUE(Start());
    if (closing == 0)
      Close();
    else
      SendMessageA(main_, WM_CLOSE, 0, 0);
    // Posted messages are run here so that the destruction finishes before the checks.
    DrainMessages();
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(IniValue("Program", "ShowState"), "1");
    EXPECT_FALSE(IsSubclassed(app().ForumList));  // handed back before the list went
  }
}

TEST_F(MainWindow, NotificationsOfOtherCommandsDoNotClose) {
  ASSERT_TRUE(Start());
  // High word 1 marks this IDCANCEL as coming from an accelerator, and it must leave the window
  // open.
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0);
  EXPECT_TRUE(IsWindow(main_));
}

TEST_F(MainWindow, ShowStateGivesTheInitialShowCommand) {
  // An unknown state and a saved minimized state both open with a plain SW_SHOW, and only a
  // maximized state gives SW_SHOWMAXIMIZED.
  const std::pair<ShowState, int> cases[] = {{ShowState::Unknown, SW_SHOW},
                                             {ShowState::Normal, SW_SHOW},
                                             {ShowState::Minimized, SW_SHOW},
                                             {ShowState::Maximized, SW_SHOWMAXIMIZED}};
  for (auto [state, command] : cases)
    EXPECT_EQ(InitialShowCommand(state), command) << static_cast<int>(state);
}

TEST_F(MainWindow, MaximizedSavedStateOpensMaximized) {
  WriteIni("[Program]\r\nX=20\r\nY=10\r\nW=400\r\nH=270\r\nShowState=3\r\n");
  ASSERT_TRUE(Start());
  // The saved state takes effect only when ShowMainWindow runs, and the window is hidden again at
  // the end of the test.
  ShowMainWindow(app());
  DrainMessages();
  EXPECT_TRUE(IsZoomed(main_));
  ShowWindow(main_, SW_HIDE);
}

TEST_F(MainWindow, StartUpPutsTheFocusInTheQueryWithTheCaretAtTheEnd) {
  WriteIni("[Search]\r\nSearch1=diorama lights\r\n");
  ASSERT_TRUE(StartShown());
  HWND edit = GetWindow(app().Query, GW_CHILD);
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // "diorama lights" is 14 characters long, so the caret sits at 14 with an empty selection.
  EXPECT_EQ(start, 14u);
  EXPECT_EQ(end, 14u);
  ShowWindow(main_, SW_HIDE);
}

TEST(MainAccelerators, NineteenEntriesInTheirOrder) {
  HACCEL table = CreateMainAccelerators();
  // Room for 20 entries lets a table with one entry too many count as 20 instead of being cut off
  // at 19.
  ACCEL entries[20];
  int n = CopyAcceleratorTableA(table, entries, 20);
  DestroyAcceleratorTable(table);
  ASSERT_EQ(n, 19);
  EXPECT_EQ(entries[1].key, 'C');
  EXPECT_EQ(entries[1].cmd, IDM_COPY_ALL);  // the first Ctrl+C entry is the one that acts
  EXPECT_EQ(entries[2].cmd, IDM_COPY);
  EXPECT_EQ(entries[9].key, VK_F3);
  // This F3 entry must not need Ctrl.
  EXPECT_EQ(entries[9].fVirt & FCONTROL, 0);
  EXPECT_EQ(entries[11].key, VK_F7);
  EXPECT_EQ(entries[11].fVirt, FVIRTKEY);
  EXPECT_EQ(entries[11].cmd, IDM_THREAD_VIEW);
  EXPECT_EQ(entries[14].cmd, IDM_PRINT);
  EXPECT_EQ(entries[15].key, 'I');
  EXPECT_EQ(entries[15].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[15].cmd, IDM_IMPORT);
  EXPECT_EQ(entries[16].key, VK_F3);
  EXPECT_EQ(entries[16].fVirt, FVIRTKEY | FSHIFT);
  EXPECT_EQ(entries[16].cmd, IDM_FIND_PREVIOUS);
  EXPECT_EQ(entries[17].key, VK_DOWN);
  EXPECT_EQ(entries[17].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[17].cmd, IDM_NEXT_TOPIC);
  EXPECT_EQ(entries[18].key, VK_UP);
  EXPECT_EQ(entries[18].cmd, IDM_PREVIOUS_TOPIC);
}

}  // namespace
}  // namespace sorvane::testing

namespace sorvane::testing {
namespace {

using MainWindowLayout = MainWindowTest;

// With TTF_IDISHWND the tool is looked up by the control's handle in uId and its parent in hwnd.
// The V1 size limits the request to the oldest TOOLINFO fields, and TTM_GETTEXTA copies the text
// into the 256-byte buffer.
std::string ToolText(HWND tooltip, HWND control) {
  char text[256] = {};
  TOOLINFOA info = {};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.uFlags = TTF_IDISHWND;
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = text;
  SendMessageA(tooltip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  return text;
}

TEST_F(MainWindowLayout, TwelveToolTipsKeepTheirBlanks) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app().TooltipWindow);
  // Exactly twelve tools must be registered, and their texts are compared with their leading and
  // trailing blanks included.
  EXPECT_EQ(SendMessageA(app().TooltipWindow, TTM_GETTOOLCOUNT, 0, 0), 12);
  EXPECT_EQ(ToolText(app().TooltipWindow, app().ForumList),
            " List forum messages + mark/unmark forums to search in.");
  EXPECT_EQ(ToolText(app().TooltipWindow, GetDlgItem(main_, IDC_FIND_IN_TEXT)),
            " Search in text  (F3) ");
  EXPECT_EQ(ToolText(app().TooltipWindow, app().SortButtons[3]), " Sort by Forum ");
  EXPECT_EQ(ToolText(app().TooltipWindow, app().SortButtons[4]), " Show by Thread  (F7) ");
  EXPECT_EQ(ToolText(app().TooltipWindow, app().WordWrapBox),
            " Editor wordwrap on/off  (Ctrl+W) ");
}

TEST_F(MainWindowLayout, ToolsHandTheirMouseMessagesToTheTooltipThroughTheLoop) {
  ASSERT_TRUE(Start());
  HWND tip = app().TooltipWindow;
  // The spy records TTM_RELAYEVENT. Of the three posted messages, only the forum list's mouse move
  // may reach the tooltip, and only once.
  MessageSpy spy({TTM_RELAYEVENT});
  // The forum list is a tool, the query box is not; only mouse messages go.
  PostMessageA(app().ForumList, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  PostMessageA(app().ForumList, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(app().Query, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  PumpWaitingMessages();
  EXPECT_EQ(spy.To(tip, TTM_RELAYEVENT).size(), 1u);
  // No tool carries comctl32's subclass (a property looked up on every message).
  EXPECT_EQ(GetPropA(app().ForumList, "CC32SubclassInfo"), nullptr);
  EXPECT_EQ(GetPropA(app().SortButtons[0], "CC32SubclassInfo"), nullptr);
}

TEST_F(MainWindowLayout, CustomControlsHaveTheirIdsAndTexts) {
  ASSERT_TRUE(Start());
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {{IDC_FIND, "&Find"},         {IDC_INFO, "&Info"},
                        {IDC_EXIT, "E&xit"},         {IDC_STATUS, ""},
                        {IDC_FIND_IN_TEXT, " &Search"}, {IDC_CONFIG, " &Cfg"},
                        {IDC_VIEWER, ""}};
  for (const Case& c : cases) {
    HWND control = GetDlgItem(main_, c.id);
    ASSERT_TRUE(control) << c.id;
    EXPECT_EQ(WindowText(control), c.text) << c.id;
  }
  const char* headers[] = {"&Topic(s)", "Na&me", "&Date", "F&orum"};
  for (int i = 0; i < 4; ++i) {
    // The four header buttons are children of the list panel with consecutive ids starting at
    // IDC_SORT_TOPIC.
    EXPECT_EQ(GetDlgItem(app().ListPanel, IDC_SORT_TOPIC + i), app().SortButtons[i]);
    EXPECT_EQ(WindowText(app().SortButtons[i]), headers[i]);
  }
  EXPECT_EQ(GetDlgItem(app().ListPanel, IDC_TOPIC_LIST), app().TopicList);
  EXPECT_EQ(GetDlgCtrlID(app().ListPanel), IDC_LIST_PANEL);
  // Date is the current sort button at start-up.
  EXPECT_EQ(app().CurrentSortButton, app().SortButtons[2]);
}

// The layout as properties rather than coordinates: every control lies in the client area
// (the viewer's frame edge may sit just outside it, so that its border does not show), none
// overlaps another, and Tab visits them in reading order: the forum list on the left, then the
// rest row by row, left to right.
TEST_F(MainWindowLayout, ControlsFitDoNotOverlapAndTabInReadingOrder) {
  ASSERT_TRUE(StartShown());
  RECT client;
  GetClientRect(main_, &client);
  std::vector<std::pair<HWND, RECT>> boxes;
  // Every visible child is mapped into client coordinates and must lie inside the client area,
  // except that the viewer may reach 3 pixels past it.
  for (HWND c = GetWindow(main_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
    const int slack = c == app().Viewer ? 3 : 0;
    EXPECT_GE(r.left, client.left - slack) << GetDlgCtrlID(c);
    EXPECT_GE(r.top, client.top - slack) << GetDlgCtrlID(c);
    EXPECT_LE(r.right, client.right + slack) << GetDlgCtrlID(c);
    EXPECT_LE(r.bottom, client.bottom + slack) << GetDlgCtrlID(c);
    boxes.push_back({c, r});
  }
  // At least 14 visible controls are expected, and every pair of them is tested for overlap.
  ASSERT_GE(boxes.size(), 14u);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &boxes[i].second, &boxes[j].second))
          << GetDlgCtrlID(boxes[i].first) << " and " << GetDlgCtrlID(boxes[j].first);
    }

  std::vector<HWND> order;
  HWND first = GetNextDlgTabItem(main_, nullptr, FALSE);
  // The walk stops when it comes back to the first tab stop, or after 40 stops if it never cycles
  // back.
  for (HWND c = first; c && order.size() < 40;) {
    order.push_back(c);
    c = GetNextDlgTabItem(main_, c, FALSE);
    if (c == first) break;
  }
  ASSERT_GE(order.size(), 12u);
  EXPECT_EQ(order[0], app().ForumList);
  // topLeft returns a control's whole rectangle in main-window client coordinates, not only its
  // corner.
  auto topLeft = [this](HWND c) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // Comparison starts with the pair after the forum list. The forum list fills the left side, so
  // the control that follows it may sit on any row.
  for (size_t i = 2; i < order.size(); ++i) {
    const RECT before = topLeft(order[i - 1]);
    const RECT now = topLeft(order[i]);
    // On the same row further right, or on a lower row.
    const bool sameRow = now.top < before.bottom && before.top < now.bottom;
    // The 2-pixel allowance lets a lower row start just above the previous control's bottom edge.
    EXPECT_TRUE(sameRow ? now.left > before.left : now.top >= before.bottom - 2)
        << "tab stop " << i << ": " << GetDlgCtrlID(order[i - 1]) << " then "
        << GetDlgCtrlID(order[i]);
  }
}

TEST_F(MainWindowLayout, NarrowingTheWindowRedividesTheHeaderButtons) {
  ASSERT_TRUE(StartShown());
  // Each width is set with a fixed height of 520, and the messages are drained so the layout has
  // run before anything is measured.
  for (int width : {900, 640}) {
    SCOPED_TRACE(width);
    SetWindowPos(main_, nullptr, 0, 0, width, 520, SWP_NOMOVE | SWP_NOZORDER);
    DrainMessages();
    RECT window, panel, viewer;
    GetWindowRect(main_, &window);
    GetWindowRect(app().ListPanel, &panel);
    VListColumns columns = {};
    // VLM_GETCOLUMNS fills in the right edges of the list's columns, and the test requires it to
    // return 1.
    ASSERT_EQ(SendMessageA(app().TopicList, VLM_GETCOLUMNS, 0, reinterpret_cast<LPARAM>(&columns)), 1);
    // Width = outer window width - panel x - 7, all in dialog units.
    const int expectedDu = PixelsToDialogUnitsX(main_, window.right - window.left) -
                           PixelsToDialogUnitsX(main_, ChildRect(app().ListPanel).left) - 7;
    // The panel's pixel width must equal the dialog-unit width converted back to pixels, so both
    // sides round the same way.
    EXPECT_EQ(panel.right - panel.left, DialogUnitsToPixelsX(main_, expectedDu));
    // The buttons meet at the list's grid lines, in the columns' order.
    RECT topic = ChildRect(app().SortButtons[0]);
    RECT thread = ChildRect(app().SortButtons[4]);
    RECT name = ChildRect(app().SortButtons[1]);
    RECT date = ChildRect(app().SortButtons[2]);
    RECT forum = ChildRect(app().SortButtons[3]);
    // Topic(s) and Thread share the Topic column.
    EXPECT_EQ(topic.left, 0);
    EXPECT_EQ(thread.left, topic.right);
    // Each button's right edge lies 2 pixels past its column's right edge, and each following
    // button starts where the previous one ends.
    EXPECT_EQ(thread.right, columns.topicRight + 2);
    EXPECT_GT(thread.right - thread.left, 0);
    EXPECT_EQ(name.left, thread.right);
    EXPECT_EQ(name.right, columns.nameRight + 2);
    EXPECT_EQ(date.left, name.right);
    EXPECT_EQ(date.right, columns.dateRight + 2);
    EXPECT_EQ(forum.left, date.right);
    // The Topic column, shared by two buttons, must be more than twice as wide as the Name button.
    EXPECT_GT(thread.right - topic.left, 2 * (name.right - name.left));
    RECT panelClient;
    GetClientRect(app().ListPanel, &panelClient);
    // The Forum button takes the rest of the panel, up to its client edge.
    EXPECT_EQ(forum.right, panelClient.right);
    GetWindowRect(app().Viewer, &viewer);
    // The viewer is 4 pixels narrower than the outer window, and its bottom is 2 pixels above the
    // window's bottom.
    EXPECT_EQ(viewer.right - viewer.left, (window.right - window.left) - 4);
    EXPECT_EQ(viewer.bottom, window.bottom - 2);
  }
}

TEST_F(MainWindowLayout, FocusIsRememberedAcrossApplicationSwitches) {
  ASSERT_TRUE(StartShown());
  SetFocus(app().ForumList);
  // Losing activation saves the focused control. The focus is then moved to the scope box, to show
  // that restoring puts it back where it was saved.
  SendMessageA(main_, WM_ACTIVATEAPP, FALSE, 0);
  SetFocus(app().Scope);
  SendMessageA(main_, WM_ACTIVATEAPP, TRUE, 0);
  // Regaining activation restores the saved forum list and clears SavedFocus, so a second
  // activation has nothing to restore.
  EXPECT_EQ(GetFocus(), app().ForumList);
  EXPECT_EQ(app().SavedFocus, nullptr);
  SendMessageA(main_, WM_ACTIVATEAPP, TRUE, 0);  // nothing saved: the query box
  EXPECT_EQ(GetFocus(), GetWindow(app().Query, GW_CHILD));
}

TEST_F(MainWindowLayout, TabInTheTopicListLeadsToTheViewer) {
  ASSERT_TRUE(StartShown());
  SetFocus(app().TopicList);
  // WM_KEYDOWN returns 0 when handled: the topic list takes Tab itself and moves the focus to the
  // viewer.
  EXPECT_EQ(SendMessageA(app().TopicList, WM_KEYDOWN, VK_TAB, 0), 0);
  EXPECT_EQ(GetFocus(), app().Viewer);
}

}  // namespace
}  // namespace sorvane::testing

// Control and command ids of the main window, its accelerators and the viewer's context menu.
#pragma once

namespace sorvane {

// Controls of the main window.
constexpr int IDC_SORT_TOPIC = 11;
constexpr int IDC_SORT_NAME = 12;
constexpr int IDC_SORT_DATE = 13;
constexpr int IDC_SORT_FORUM = 14;
constexpr int IDC_SORT_THREAD = 15;
constexpr int IDC_STATUS = 300;
constexpr int IDC_EXIT = 1034;
constexpr int IDC_FIND = 1035;
constexpr int IDC_INFO = 1036;
constexpr int IDC_CONFIG = 1037;
constexpr int IDC_FORUM_LIST = 1044;
constexpr int IDC_MATCH_MODE = 1054;
constexpr int IDC_SEARCH_FIELD = 1055;
constexpr int IDC_QUERY = 1056;
constexpr int IDC_SCOPE = 1057;
constexpr int IDC_TOPIC_LIST = 1064;
constexpr int IDC_LIST_PANEL = 1065;
constexpr int IDC_VIEWER = 1074;
constexpr int IDC_FIND_IN_TEXT = 2065;
constexpr int IDC_WORDWRAP = 2068;
constexpr int IDC_IN_LABEL = -1;

// Commands of the accelerators and the viewer's context menu.
constexpr int IDM_UNDO = 2054;
constexpr int IDM_REDO = 2055;
constexpr int IDM_CUT = 2056;
constexpr int IDM_COPY = 2057;
constexpr int IDM_COPY_ALL = 2058;
constexpr int IDM_DELETE = 2059;
constexpr int IDM_PASTE = 2060;
constexpr int IDM_SELECT_ALL = 2062;
constexpr int IDM_ADD_FAVORITE = 2063;
constexpr int IDM_DELETE_FAVORITE = 2064;
constexpr int IDM_GRIDLINES = 2070;
constexpr int IDM_FIND_PREVIOUS = 2066;
constexpr int IDM_PRINT = 2075;
constexpr int IDM_NEXT_TOPIC = 2076;
constexpr int IDM_PREVIOUS_TOPIC = 2077;
// Also an item of the system menu, whose ids keep their low four bits clear.
constexpr int IDM_IMPORT = 2080;
// F7: the thread view, or back to the sort shown before it.
constexpr int IDM_THREAD_VIEW = 2082;

}  // namespace sorvane

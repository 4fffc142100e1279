// AppState: the one global record of the application, alive for the whole run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/settings.h"

namespace sorvane {

struct AppState {
  std::string ProgramDir;    // folder of the executable, ending in "\"
  std::string SettingsPath;  // ProgramDir + "Sorvane.ini"
  HINSTANCE Instance = nullptr;

  HMODULE RichEditModule = nullptr;
  std::string RtfInfoText;

  HWND MainWindow = nullptr;
  HWND ForumList = nullptr;
  HWND Query = nullptr;
  HWND MatchMode = nullptr;
  HWND SearchField = nullptr;
  HWND Scope = nullptr;
  HWND WordWrapBox = nullptr;
  HWND ListPanel = nullptr;
  HWND SortButtons[4] = {};
  HWND TopicList = nullptr;
  HWND Viewer = nullptr;
  HWND Status = nullptr;
  HWND TooltipWindow = nullptr;
  HWND CurrentSortButton = nullptr;
  HACCEL Accelerators = nullptr;

  // Window procedures replaced by the program's subclass procedures, restored at shut-down.
  WNDPROC PrevMatchModeProc = nullptr;
  WNDPROC PrevSearchFieldProc = nullptr;
  WNDPROC PrevQueryProc = nullptr;
  WNDPROC PrevForumListProc = nullptr;
  WNDPROC PrevListPanelProc = nullptr;
  WNDPROC PrevTopicListProc = nullptr;

  // Rows shown by the topic list; it holds only the address of row 0 and TopicLast.
  std::vector<std::string> TopicRows{std::string()};
  int32_t TopicLast = -1;
  int32_t SortAscending = -1;

  HWND SavedFocus = nullptr;
  ::sorvane::Settings Settings;
};

extern AppState g_app;

// Puts g_app back to its state before start-up (tests start the program several times).
void ResetAppState();

}  // namespace sorvane

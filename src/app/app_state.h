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

  // Rows shown by the topic list; it holds only the address of row 0 and TopicLast.
  std::vector<std::string> TopicRows{std::string()};
  int32_t TopicLast = -1;
  int32_t SortAscending = -1;

  HWND SavedFocus = nullptr;
  ::sorvane::Settings Settings;

  // The search's state. A record of its own: MatchMode and SearchField above already name the
  // option boxes.
  struct SearchState {
    std::vector<std::string> QueryWords{std::string()};  // upper-cased; emptied after a search
    int32_t MatchMode = 0;    // 0 all words, 1 any word, 2 exact match
    int32_t SearchField = 0;  // 0 entire message, 1 subject only, 2 author only
    int32_t SearchScope = 0;  // 0 all marked forums, 1..15 that forum
    int32_t SearchAborted = 0;
    std::vector<std::string> ForumIndexLines{std::string()};  // rows of the forum searched
    int32_t ProgressBytes = 0;  // message bytes scanned
    int32_t ProgressTicks = 0;  // bar steps due so far, plus one
  } Search;
};

extern AppState g_app;

// Puts g_app back to its state before start-up (tests start the program several times).
void ResetAppState();

}  // namespace sorvane

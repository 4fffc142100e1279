// The settings kept in "Sorvane.ini": window placement, view options, viewer font, forum marks
// and the query history. Defaults, reading and writing are portable; the window side (settings
// _win.cpp) fills them from the main window and applies them to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ini_file.h"

namespace sorvane {

constexpr size_t kFontNameMax = 31;         // the face name field holds 32 bytes
constexpr size_t kProfileValueMax = 259;    // the profile functions read values this long
constexpr size_t kQueryHistoryLength = 20;  // entries the query box keeps
constexpr int32_t kMinFontSize = 6;
constexpr int32_t kMaxFontSize = 72;
constexpr int32_t kDefaultFontSize = 9;
constexpr char kDefaultFontName[] = "Courier New";

// How the window was shown when it was last closed (the file's numbers).
enum class ShowState : int32_t { Unknown = 0, Normal = 1, Minimized = 2, Maximized = 3 };

struct Settings {
  // Placement in dialog units: X, Y the whole window's top left; W, H the client size. X = 0
  // centres the window at its default size.
  int32_t X = 0;
  int32_t Y = 0;
  int32_t W = 0;
  int32_t H = 0;
  ShowState Show = ShowState::Unknown;
  bool WordWrap = false;
  bool GridLines = false;
  bool ToolTips = true;
  bool Ping = true;  // a beep when a search ends
  bool ThreadView = false;  // topics listed by thread (older versions ignore the key)
  std::string FontName = kDefaultFontName;
  int32_t FontSize = kDefaultFontSize;
  std::array<bool, 16> ForumMarks{};  // entries 1..15: marked for searching
  std::vector<std::string> QueryHistory;  // newest first, at most kQueryHistoryLength
  // Never stored: the program leaves syntax colouring off; the keyword case is on only on the
  // run that found no settings file.
  bool ViewerColoring = false;
  bool ViewerKeywordCase = false;
};

// Sizes a settings file may ask for, in dialog units.
constexpr int32_t kMinWindowW = 200;
constexpr int32_t kMinWindowH = 130;
constexpr int32_t kMaxWindowSize = 4000;

// The settings of a first run, without any file.
Settings FirstRunSettings();

// The settings a file holds; what it lacks takes its default, and numbers outside their
// ranges are brought inside (sizes, the font size, at most 20 history entries).
Settings SettingsFromIni(const IniDocument& ini);

// Writes every setting into INI; the other lines of the file stay. History entries longer than
// the profile functions read are cut, so that they read back whole.
void StoreSettings(const Settings& settings, IniDocument& ini);

// Reads the settings file at PATH; a missing or unreadable file gives the first-run settings.
Settings LoadSettings(const std::string& path);

// Writes the settings to PATH through a temporary file and a rename, keeping the file's other
// lines; false when the file could not be written.
bool SaveSettings(const std::string& path, const Settings& settings);

// The text telling that the settings could not be saved to PATH.
std::string SettingsNotSavedText(const std::string& path);

}  // namespace sorvane

// The settings kept in "Sorvane.ini": window placement, view options, viewer font, forum marks
// and the query history.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sorvane {

constexpr size_t kFontNameMax = 31;       // the face name field holds 32 bytes
constexpr size_t kProfileBufferSize = 260;  // every value is read through a buffer this big

struct Settings {
  int32_t X = 0;  // dialog units; X = 0 centres the window at its default size
  int32_t Y = 0;
  int32_t W = 0;  // client size, dialog units
  int32_t H = 0;
  int32_t ShowState = 0;  // 1 normal, 2 minimized, 3 maximized when last closed
  int32_t WordWrap = 0;
  int32_t GridLines = 0;
  int32_t ToolTips = 0;
  int32_t Ping = 0;
  std::string FontName;
  int32_t FontSize = 0;
  std::array<int32_t, 16> ForumMarks{};  // entries 1..15; -1 marked, 0 not marked
  // Never stored: the program leaves syntax colouring off; the keyword case is 1 only on the
  // run that created the settings file.
  int32_t ViewerColoring = 0;
  int32_t ViewerKeywordCase = 0;
};

// Phase 0, before the main window exists: placement, options, font and marks; creates an
// empty file when there is none. Phase 1, once the query box exists: the query history.
void LoadSettings(int phase);

// Writes everything from the main window and Settings.
void SaveSettings();

}  // namespace sorvane

// What the "Configure..." dialog shows and hands back: the viewer's options and font and the
// two general options, and how OK reads the chosen face and size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvane {

constexpr size_t kConfigFontNameMax = 31;  // what a LOGFONT's face name holds
constexpr char kDefaultViewerFace[] = "Courier New";
constexpr int kDefaultViewerFontSize = 9;

struct ConfigValues {
  bool gridLines = false;
  bool wordWrap = false;
  bool ping = false;      // beep when a search is done
  bool toolTips = false;
  std::string fontName;   // the viewer's face; empty for none chosen yet
  int fontSize = 0;       // points; 0 for none chosen yet
};

// Takes the face and size OK finds in the dialog into VALUES and says whether the font
// changed: a face (cut to kConfigFontNameMax) other than the current one, the default face
// when there is neither, or a positive size other than the current one. A size of 0 becomes
// the default size without counting as a change.
bool TakeFontChoice(ConfigValues& values, std::string_view chosenFace,
                    std::string_view sizeText);

}  // namespace sorvane

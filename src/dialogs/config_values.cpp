// How OK reads the chosen face and size.
#include "dialogs/config_values.h"

#include "dialogs/font_size_text.h"

namespace sorvane {

bool TakeFontChoice(ConfigValues& values, std::string_view chosenFace,
                    std::string_view sizeText) {
  bool changed = false;
  // A face longer than kConfigFontNameMax is cut to that length, and an empty face means none was
  // chosen in the dialog.
  const std::string_view face = chosenFace.substr(0, kConfigFontNameMax);
  if (!face.empty() && face != values.fontName) {
    values.fontName = std::string(face);
    changed = true;
  } else if (values.fontName.empty()) {
    values.fontName = kDefaultViewerFace;
    changed = true;
  }
  // Filled in before the size is compared: with fontSize 0 and sizeText "9", fontSize becomes 9,
  // the parsed 9 matches it, and nothing is reported as changed.
  if (values.fontSize == 0) values.fontSize = kDefaultViewerFontSize;
  const int size = FontSizeFromText(sizeText);
  if (size > 0 && size != values.fontSize) {
    values.fontSize = size;
    changed = true;
  }
  return changed;
}

}  // namespace sorvane

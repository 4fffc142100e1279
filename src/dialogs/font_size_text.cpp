// The font size list of the configuration dialog as text.
#include "dialogs/font_size_text.h"

#include <cmath>
#include <cstdio>

#include "base/decimal_text.h"

namespace sorvane {

const std::vector<int>& ScalableFontSizes() {
  static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36};
  return sizes;
}

std::string FontSizeText(int points) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", points);
  return text;
}

int FontSizeFromText(std::string_view text) {
  const double value = LenientDecimal(text);
  // Beyond any font size a screen can show; keeps the conversion defined.
  if (!(value >= 0.5) || value > 10000.0) return 0;
  return static_cast<int>(std::lround(value));
}

int RasterPointSize(int32_t height, int32_t internalLeading, int32_t logPixelsY) {
  if (logPixelsY <= 0) return 0;
  const int64_t numerator = (static_cast<int64_t>(height) - internalLeading) * 72;
  const int64_t half = logPixelsY / 2;
  const int64_t rounded = numerator >= 0 ? (numerator + half) / logPixelsY
                                         : -((-numerator + half) / logPixelsY);
  return static_cast<int>(rounded);
}

}  // namespace sorvane

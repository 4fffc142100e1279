// The font size list of the configuration dialog as text: how a size is written in the list,
// how a typed or chosen size is read back, and which sizes a face offers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The sizes offered for a scalable (not raster) face.
const std::vector<int>& ScalableFontSizes();

// A size right-aligned in two characters (" 8", " 9", "10"), so that the sorted list reads
// upwards.
std::string FontSizeText(int points);

// The size a list text stands for: its number, rounded, when that is positive; 0 otherwise.
int FontSizeFromText(std::string_view text);

// The point size of a raster font of that cell height and internal leading on a screen of
// LOGPIXELSY dots per inch, rounded half away from zero; 0 when the screen reports no density.
int RasterPointSize(int32_t height, int32_t internalLeading, int32_t logPixelsY);

}  // namespace sorvane

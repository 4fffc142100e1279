// The 3D progress bar's arithmetic: shade tables, the shade of each line of the bar, the
// filled extent and where an angled text goes.
#pragma once

#include <cstdint>
#include <vector>

namespace sorvane {

constexpr int kShadeSchemes = 8;
constexpr int kShadesPerScheme = 24;
constexpr int kShadeCount = kShadeSchemes * kShadesPerScheme;

// Shade k (0 darkest .. 23 brightest) of scheme s (0 grey, 1 red, 2 green, 3 blue, 4 cyan,
// 5 magenta, 6 gold, 7 orange) as a COLORREF (0x00BBGGRR). Out-of-range values are clamped.
uint32_t ShadeColor(int scheme, int shade);

// All 192 shades, scheme by scheme (scheme s, shade k at 24s + k).
std::vector<uint32_t> ShadeTable();

// The shade number of each of the lines 0 .. n of a bar whose lines run across its thickness
// (n = thickness - 1): darkest at both edges, brightest in the middle. Empty when n < 0.
std::vector<int> ShadeRows(int n);

// Pixels of SIZE filled at POSITION of RANGE, rounded halves to even, within 0 .. SIZE.
// Nothing is filled when RANGE is not positive.
int FilledExtent(int size, int position, int range);

struct TextBox {
  int left, top, right, bottom;
};

// Adjusts the text rectangle for an angled text of extent cx x cy drawn with a fill in
// DIRECTION (0 from the left, 1 from the right, 2 from the bottom, 3 from the top); returns
// the DrawText format to use from then on.
uint32_t PlaceAngledText(int direction, TextBox& box, int cx, int cy, uint32_t format);

}  // namespace sorvane

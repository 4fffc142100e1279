// The 3D progress bar's arithmetic: shade tables, line shades, fill extent, angled text.
#include "controls/pgbar3d/pgbar3d_shades.h"

#include <algorithm>
#include <cmath>

namespace sorvane {

namespace {

uint32_t Rgb(int r, int g, int b) {
  // COLORREF layout: red in the low byte, blue in the third.
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16);
}

// nearbyint follows the current rounding mode, which by default rounds halves to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

constexpr uint32_t kAngledCentred = 0x925;
constexpr uint32_t kAngledLeft = 0x924;

}  // namespace

uint32_t ShadeColor(int scheme, int shade) {
  scheme = std::clamp(scheme, 0, kShadeSchemes - 1);
  shade = std::clamp(shade, 0, kShadesPerScheme - 1);
  // v runs from 117 at shade 0 to 255 at shade 23, and low from 0 to 138, so scheme 1 shade 23 is
  // (255, 138, 138).
  const int v = 117 + 6 * shade;
  const int low = v - 117;
  switch (scheme) {
    case 1: return Rgb(v, low, low);
    case 2: return Rgb(low, v, low);
    case 3: return Rgb(low, low, v);
    case 4: return Rgb(low, v, v);
    case 5: return Rgb(v, low, v);
    // Red is lifted by 64 and capped at 255; in scheme 7, green is v - 48, running from 69 to 207.
    case 6: return Rgb(std::min(v + 64, 255), v, low);
    case 7: return Rgb(std::min(v + 16, 255), v - 48, low);
    default: return Rgb(v, v, v);
  }
}

std::vector<uint32_t> ShadeTable() {
  std::vector<uint32_t> table;
  table.reserve(kShadeCount);
  for (int s = 0; s < kShadeSchemes; ++s)
    for (int k = 0; k < kShadesPerScheme; ++k) table.push_back(ShadeColor(s, k));
  return table;
}

std::vector<int> ShadeRows(int n) {
  std::vector<int> rows;
  if (n < 0) return rows;
  rows.reserve(static_cast<size_t>(n) + 1);
  // Single precision, as the bar was always shaded: 24 steps over half the bar.
  const float step = n > 0 ? 48.0f / static_cast<float>(n) : 0.0f;
  const float half = static_cast<float>(n) / 2.0f;
  float shade = 0.0f;
  for (int i = 0; i <= n; ++i) {
    rows.push_back(static_cast<int>(std::floor(shade)));
    // The cap of 23 and the floor of 0 keep every shade inside one scheme.
    if (static_cast<float>(i) < half - 1.0f)
      shade = std::min(shade + step, 23.0f);
    else
      shade = std::max(shade - step, 0.0f);
  }
  return rows;
}

int FilledExtent(int size, int position, int range) {
  if (range <= 0 || size <= 0 || position <= 0) return 0;
  // Size 5 at position 1 of 2 is 2.5, rounded to 2; position 3 of 2 gives 7.5, rounded to 8 and
  // capped at 5.
  const int filled = RoundHalfEven(static_cast<double>(size) * position / range);
  return std::min(filled, size);
}

uint32_t PlaceAngledText(int direction, TextBox& box, int cx, int cy, uint32_t format) {
  switch (direction) {
    case 1:
      box.right += 2 * cx;
      box.bottom += 2 * cy;
      return kAngledCentred;
    case 2:
      // With right 100 and cy 14, the left edge lands at 43; direction 3 would put it at 57.
      box.left = RoundHalfEven((box.right - cy) / 2.0);
      box.bottom = RoundHalfEven(box.bottom + 1.25 * cx);
      return kAngledLeft;
    case 3:
      box.left = RoundHalfEven((box.right + cy) / 2.0);
      box.top = RoundHalfEven(box.top - cx / 1.35);
      return kAngledLeft;
    // Direction 0 and unknown directions keep the box and the given format.
    default: return format;
  }
}

}  // namespace sorvane

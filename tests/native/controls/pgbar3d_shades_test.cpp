// The progress bar's shade tables, line shades, filled extent and angled text placement.
#include <gtest/gtest.h>

#include <vector>

#include "controls/pgbar3d/pgbar3d_shades.h"

namespace sorvane {
namespace {

// Red sits in the low byte, green in the middle byte and blue in the third, the Windows COLORREF
// order.
uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(PGBar3DShades, SchemesAtTheirDarkestAndBrightest) {
  struct Case {
    int scheme, shade;
    uint32_t color;
  };
  const Case cases[] = {
      {0, 0, Rgb(117, 117, 117)}, {0, 23, Rgb(255, 255, 255)}, {1, 0, Rgb(117, 0, 0)},
      {2, 23, Rgb(138, 255, 138)},    {3, 1, Rgb(6, 6, 123)},      {4, 0, Rgb(0, 117, 117)},
      {5, 23, Rgb(255, 138, 255)}, {6, 0, Rgb(181, 117, 0)},   {6, 23, Rgb(255, 255, 138)},
      {7, 0, Rgb(133, 69, 0)},    {7, 23, Rgb(255, 207, 138)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShadeColor(c.scheme, c.shade), c.color) << c.scheme << "/" << c.shade;
  const std::vector<uint32_t> table = ShadeTable();
  // 192 is 8 schemes of 24 shades each, laid out scheme by scheme, so scheme 6 shade 5 sits at 24
  // * 6 + 5.
  ASSERT_EQ(table.size(), 192u);
  EXPECT_EQ(table[24 * 6 + 5], ShadeColor(6, 5));
}

TEST(PGBar3DShades, FifteenLineBarGoesDarkBrightDark) {
  // ShadeRows(n) gives n + 1 rows. For 14 the shade climbs to 20 at row 6, falls back
  // symmetrically, and the last rows stay at 0.
  EXPECT_EQ(ShadeRows(14),
            (std::vector<int>{0, 3, 6, 10, 13, 17, 20, 17, 13, 10, 6, 3, 0, 0, 0}));
}

TEST(PGBar3DShades, LineShadesStayInTheTable) {
  // A negative line count gives no rows, and 0 gives a single darkest row.
  EXPECT_TRUE(ShadeRows(-1).empty());
  EXPECT_EQ(ShadeRows(0), (std::vector<int>{0}));
  for (int n : {1, 2, 3, 47, 48, 200, 1000}) {
    const std::vector<int> rows = ShadeRows(n);
    ASSERT_EQ(rows.size(), static_cast<size_t>(n) + 1);
    for (int shade : rows) {
      EXPECT_GE(shade, 0) << n;
      EXPECT_LE(shade, 23) << n;
    }
  }
  // A tall bar reaches the brightest shade before its middle.
  const std::vector<int> tall = ShadeRows(200);
  // At 200 lines the rise is steep enough that the brightest shade appears at row 97, while the
  // last row is still the darkest.
  EXPECT_EQ(tall[97], 23);
  EXPECT_EQ(tall[200], 0);
}

TEST(PGBar3DShades, FilledExtent) {
  struct Case {
    int size, position, range, filled;
  };
  // The fill is size * position / range, with the position held to 0..range and a range of 0 or
  // less filling nothing. 190 * 37 / 100 = 70.3 gives 70. 5 / 2 = 2.5 gives 2 and 7 / 2 = 3.5
  // gives 4, halves going to even. 1000 * 2000000000 overflows int32, yet the result is 952.
  const Case cases[] = {
      {190, 50, 100, 95},  {190, 37, 100, 70}, {100, 0, 100, 0},   {100, 5, 0, 0},
      {100, 150, 100, 100}, {5, 1, 2, 2},       {7, 1, 2, 4},       {100, -5, 100, 0},
      {100, 5, -10, 0},    {1000, 2000000000, 2100000000, 952},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilledExtent(c.size, c.position, c.range), c.filled)
        << c.size << " " << c.position << "/" << c.range;
}

TEST(PGBar3DShades, AngledTextByDirection) {
  struct Case {
    int direction;
    TextBox expected;
    uint32_t format;
  };
  // A 190 x 15 bar, text extent 20 x 13.
  const Case cases[] = {
      {0, {0, 0, 190, 15}, 0x925u},
      {1, {0, 0, 230, 41}, 0x925u},
      {2, {88, 0, 190, 40}, 0x924u},
      {3, {102, -15, 190, 15}, 0x924u},
  };
  for (const Case& c : cases) {
    TextBox box = {0, 0, 190, 15};
    // Directions 0 and 1 return the format unchanged (0x925), while 2 and 3 return it with the
    // lowest bit cleared (0x924). Direction 0 leaves the box alone; the others move or grow it to
    // the listed edges.
    EXPECT_EQ(PlaceAngledText(c.direction, box, 20, 13, 0x925u), c.format) << c.direction;
    EXPECT_EQ(box.left, c.expected.left) << c.direction;
    EXPECT_EQ(box.top, c.expected.top) << c.direction;
    EXPECT_EQ(box.right, c.expected.right) << c.direction;
    EXPECT_EQ(box.bottom, c.expected.bottom) << c.direction;
  }
}

}  // namespace
}  // namespace sorvane

// The 3D progress bar under Wine: the shaded bar, the fill in four directions, the text split
// at the fill edge and the position rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/pgbar3d/pgbar3d.h"
#include "win_test_support.h"

namespace sorvane {
namespace {

using sorvane::testing::DrainMessages;
using sorvane::testing::PixelCapture;

// Shade 0 gives grey 117 and each step adds 6, so shade 10 is RGB(177,177,177) and shade 20 is
// RGB(237,237,237); the row tables below are given in these shades.
COLORREF Grey(int shade) {
  const int v = 117 + 6 * shade;
  return RGB(v, v, v);
}

// Each test gets a visible 320 x 200 popup STATIC as host, and every bar is a child placed at
// (5,5) inside it.
class PGBar3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 40, 40, 320, 200, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(host_);
  }
  void TearDown() override { DestroyWindow(host_); }

  // Sets the range before the position, then a black background so that any unfilled pixel reads
  // RGB(0,0,0), then PGB_BUILDBAR, and drains messages so the bar is ready to draw.
  HWND Bar(int w, int h, int position, int range = 100) {
    HWND bar = CreatePGBar3D(host_, 3124, "", 5, 5, w, h, WS_CHILD | WS_VISIBLE, 0, FALSE);
    EXPECT_TRUE(bar);
    SendMessageA(bar, PGB_SETRANGE, range, 0);
    SendMessageA(bar, PGB_SETPOS, position, 0);
    SendMessageA(bar, PGB_SETBKCOLOR, RGB(0, 0, 0), 0);
    SendMessageA(bar, PGB_BUILDBAR, 0, 0);
    DrainMessages();
    return bar;
  }

  HWND host_ = nullptr;
};

TEST_F(PGBar3DTest, FifteenPixelBarIsShadedDarkBrightDark) {
  HWND bar = Bar(100, 15, 100);
  // A freshly built bar reports colour scheme 0.
  EXPECT_EQ(SendMessageA(bar, PGB_GETBARCOLOR, 0, 0), 0);
  PixelCapture shown(100, 15);
  DrawPGBar3D(bar, shown.Dc());
  // The shade climbs to 20 at row 6 and falls back to 0 by row 12, and rows 12 to 14 stay at 0;
  // both end columns are checked so the shading holds along the whole length of a full bar.
  const int rows[15] = {0, 3, 6, 10, 13, 17, 20, 17, 13, 10, 6, 3, 0, 0, 0};
  for (int y = 0; y < 15; ++y) {
    EXPECT_EQ(shown.At(0, y), Grey(rows[y])) << "row " << y;
    EXPECT_EQ(shown.At(99, y), Grey(rows[y])) << "row " << y;
  }
  // Gold, rebuilt at once: the brightest row of the gold scheme.
  SendMessageA(bar, PGB_SETBARCOLOR, 6, 1);
  // Scheme 6 reads back, and lParam 1 makes the drawing below show it without a separate build.
  EXPECT_EQ(SendMessageA(bar, PGB_GETBARCOLOR, 0, 0), 6);
  PixelCapture gold(100, 15);
  DrawPGBar3D(bar, gold.Dc());
  // Row 6 is also the brightest row of the grey table above.
  EXPECT_EQ(gold.At(50, 6), RGB(255, 237, 120));
}

// With orientation 1, column 0 is shade 0 and column 6 is shade 20 at the top, middle and bottom
// rows alike.
TEST_F(PGBar3DTest, VerticalShadingRunsAcrossTheWidth) {
  HWND bar = Bar(15, 60, 100);
  SendMessageA(bar, PGB_SETORIENTATION, 1, 1);
  SendMessageA(bar, PGB_SETDIRECTION, 2, 1);
  EXPECT_EQ(SendMessageA(bar, PGB_GETORIENTATION, 0, 0), 1);
  EXPECT_EQ(SendMessageA(bar, PGB_GETDIRECTION, 0, 0), 2);
  PixelCapture shown(15, 60);
  DrawPGBar3D(bar, shown.Dc());
  for (int y : {0, 30, 59}) {
    EXPECT_EQ(shown.At(0, y), Grey(0));
    EXPECT_EQ(shown.At(6, y), Grey(20));
  }
}

// Directions 0 to 3 fill from the left, right, bottom and top: columns 0-24, columns 75-99, rows
// 30-39 and rows 0-9.
TEST_F(PGBar3DTest, FillFromEachDirection) {
  struct Case {
    int direction;
    POINT filled, empty;
  };
  // 100 x 40 at 25 %: 25 columns or 10 rows.
  const Case cases[] = {
      {0, {24, 20}, {25, 20}},
      {1, {75, 20}, {74, 20}},
      {2, {50, 30}, {50, 29}},
      {3, {50, 9}, {50, 10}},
  };
  for (const Case& c : cases) {
    HWND bar = Bar(100, 40, 25);
    SendMessageA(bar, PGB_SETDIRECTION, c.direction, 1);
    PixelCapture shown(100, 40);
    DrawPGBar3D(bar, shown.Dc());
    EXPECT_NE(shown.At(c.filled.x, c.filled.y), RGB(0, 0, 0)) << c.direction;
    EXPECT_EQ(shown.At(c.empty.x, c.empty.y), RGB(0, 0, 0)) << c.direction;
    // Each case destroys its bar so the next one starts fresh at the same place.
    DestroyWindow(bar);
  }
}

// 50 % of 190 is 95 columns, so filling from the right covers columns 95 to 189 and leaves column
// 94 black.
TEST_F(PGBar3DTest, FromTheRightHalfOf190FillsColumns95To190) {
  HWND bar = Bar(190, 15, 50);
  SendMessageA(bar, PGB_SETDIRECTION, 1, 1);
  PixelCapture shown(190, 15);
  DrawPGBar3D(bar, shown.Dc());
  for (int y = 0; y < 15; ++y) {
    EXPECT_EQ(shown.At(94, y), RGB(0, 0, 0)) << y;
    EXPECT_NE(shown.At(95, y), RGB(0, 0, 0)) << y;
    EXPECT_NE(shown.At(189, y), RGB(0, 0, 0)) << y;
    EXPECT_EQ(shown.At(0, y), RGB(0, 0, 0)) << y;
  }
}

TEST_F(PGBar3DTest, PercentTextChangesColourAtTheFillEdge) {
  HWND bar = Bar(40, 20, 37);
  SendMessageA(bar, PGB_SETBARTEXTCOLOR, RGB(0, 0, 255), 0);
  SendMessageA(bar, PGB_SETBKTEXTCOLOR, RGB(255, 255, 0), 0);
  SendMessageA(bar, PGB_SETTEXTMODE, 0, 1);  // the mode travels in lParam
  EXPECT_EQ(SendMessageA(bar, PGB_GETTEXTMODE, 0, 0), 1);
  PixelCapture shown(40, 20);
  DrawPGBar3D(bar, shown.Dc());
  // 14.8 is counted as 15 columns, as the row-0 checks below show with column 14 filled and column
  // 15 black.
  const int edge = 15;  // 40 x 37 % = 14.8
  int blueLeft = 0, blueRight = 0, yellowLeft = 0, yellowRight = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF c = shown.At(x, y);
      // Blue, the text colour over the fill, may appear only left of the edge; yellow, the text
      // colour over the background, only right of it.
      if (c == RGB(0, 0, 255)) (x < edge ? blueLeft : blueRight)++;
      if (c == RGB(255, 255, 0)) (x < edge ? yellowLeft : yellowRight)++;
    }
  EXPECT_GT(blueLeft, 0);
  EXPECT_EQ(blueRight, 0);
  EXPECT_EQ(yellowLeft, 0);
  EXPECT_GT(yellowRight, 0);
  EXPECT_NE(shown.At(edge - 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(shown.At(edge, 0), RGB(0, 0, 0));

  // wParam 1 with lParam 0 switches the text off.
  SendMessageA(bar, PGB_SETTEXTMODE, 1, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETTEXTMODE, 0, 0), 0);
  PixelCapture plain(40, 20);
  DrawPGBar3D(bar, plain.Dc());
  // The text is off, so no yellow pixel may remain; ASSERT stops at the first one found.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_NE(plain.At(x, y), RGB(255, 255, 0));
}

// A position of 150 is held at the range of 100, stepping at the top or stepping back at 0 changes
// nothing, and two steps then one back leave 1.
TEST_F(PGBar3DTest, PositionRules) {
  HWND bar = Bar(100, 15, 0);
  SendMessageA(bar, PGB_SETPOS, 150, 1);
  EXPECT_EQ(SendMessageA(bar, PGB_GETPOS, 0, 0), 100);
  SendMessageA(bar, PGB_STEPIT, 0, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETPOS, 0, 0), 100);
  SendMessageA(bar, PGB_SETPOS, 0, 0);
  SendMessageA(bar, PGB_STEPBACK, 0, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETPOS, 0, 0), 0);
  SendMessageA(bar, PGB_STEPIT, 0, 0);
  SendMessageA(bar, PGB_STEPIT, 0, 0);
  SendMessageA(bar, PGB_STEPBACK, 0, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETPOS, 0, 0), 1);
  // A lowered range leaves the position above it: the whole bar is filled.
  SendMessageA(bar, PGB_SETPOS, 80, 0);
  SendMessageA(bar, PGB_SETRANGE, 50, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETRANGE, 0, 0), 50);
  PixelCapture full(100, 15);
  DrawPGBar3D(bar, full.Dc());
  // The last column at mid height is filled, because position 80 exceeds range 50.
  EXPECT_NE(full.At(99, 7), RGB(0, 0, 0));
  // Range 0 fills nothing.
  SendMessageA(bar, PGB_SETRANGE, 0, 0);
  PixelCapture none(100, 15);
  DrawPGBar3D(bar, none.Dc());
  EXPECT_EQ(none.At(0, 7), RGB(0, 0, 0));
}

// This test checks no pixels: a 400-character bar text, no background text and a 90 degree angle
// need only draw in all four directions.
TEST_F(PGBar3DTest, TextsFontsAndAngles) {
  HWND bar = Bar(120, 30, 50);
  SendMessageA(bar, PGB_SETTEXTMODE, 0, 2);
  const std::string longText(400, 'W');
  SendMessageA(bar, PGB_SETBARTEXT, reinterpret_cast<WPARAM>(longText.c_str()), 1);
  SendMessageA(bar, PGB_SETBKTEXT, 0, 1);  // no text at all
  SendMessageA(bar, PGB_SETTEXTANGLE, 90, 1);
  EXPECT_EQ(SendMessageA(bar, PGB_GETTEXTANGLE, 0, 0), 90);
  for (int direction = 0; direction < 4; ++direction) {
    SendMessageA(bar, PGB_SETDIRECTION, direction, 1);
    PixelCapture shown(120, 30);
    DrawPGBar3D(bar, shown.Dc());
  }
  SendMessageA(bar, PGB_SETTEXTFORMAT, DT_LEFT | DT_SINGLELINE, 0);
  EXPECT_EQ(SendMessageA(bar, PGB_GETTEXTFORMAT, 0, 0), DT_LEFT | DT_SINGLELINE);

  // A font given by the host stays the host's.
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SendMessageA(bar, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  DestroyWindow(bar);
  LOGFONTA lf = {};
  // GetObjectA still describes the font after the bar is destroyed, so the bar did not delete it.
  EXPECT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  DeleteObject(font);
}

}  // namespace
}  // namespace sorvane

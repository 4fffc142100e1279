// Page geometry, job name, font height and the profile's device name.
#include <gtest/gtest.h>

#include "print/print_layout.h"

namespace sorvane {
namespace {

TEST(ComputePageLayout, A4At300Dpi) {
  PrinterMetrics m;
  m.physicalOffsetX = 50;
  m.physicalOffsetY = 60;
  m.physicalWidth = 2480;
  m.physicalHeight = 3508;
  m.logPixelsX = 301;  // three quarters of it is 225.75, truncated
  m.logPixelsY = 300;
  m.fontHeight = 40;
  m.externalLeading = 2;
  const PageLayout p = ComputePageLayout(m);
  EXPECT_EQ(p.offsetX, 50);
  EXPECT_EQ(p.offsetY, 60);
  EXPECT_EQ(p.lineWidth, 2430 - 225);
  EXPECT_EQ(p.pageHeight, 3448 - 300);
  EXPECT_EQ(p.lineHeight, 42);
  EXPECT_EQ(p.linesPerPage, 3148 / 42);
  EXPECT_EQ(p.LineTop(0), 60);
  EXPECT_EQ(p.LineTop(2), 144);
}

// A height of 100 less one inch at 300 dpi is negative, and the first font has height 0, yet each
// layout still reports one line a page.
TEST(ComputePageLayout, AtLeastOneLineAPage) {
  PrinterMetrics tiny;  // paper smaller than its margins, font without height
  tiny.physicalHeight = 100;
  tiny.logPixelsY = 300;
  EXPECT_EQ(ComputePageLayout(tiny).linesPerPage, 1);
  tiny.fontHeight = 40;
  EXPECT_EQ(ComputePageLayout(tiny).linesPerPage, 1);
}

TEST(PrintJobName, DateAndTimeWithLeadingZeros) {
  EXPECT_EQ(PrintJobName({2008, 11, 29, 14, 5, 9}), "TEMBA Printout - 11-29-2008 - 14:05:09");
  EXPECT_EQ(PrintJobName({2024, 1, 2, 0, 0, 0}), "TEMBA Printout - 01-02-2024 - 00:00:00");
}

TEST(DeviceNameFromProfile, NameBeforeTheFirstCommaTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"SorvanePDF,wineps.drv,CUPS:SorvanePDF", "SorvanePDF"},
      {"SorvanePDF ,wineps.drv,CUPS:SorvanePDF", "SorvanePDF"},
      {"  HP LaserJet 4 , winspool,LPT1:", "HP LaserJet 4"},
      {"NoCommas", "NoCommas"},
      {" , x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceNameFromProfile(c.first), c.second) << c.first;
}

// Zero or negative point sizes and a zero dpi give 0, as does a product too large for a 32-bit
// int.
TEST(PrinterFontHeight, PointsTimesDpiOver72Truncated) {
  EXPECT_EQ(PrinterFontHeight(10, 300), 41);  // 41.67
  EXPECT_EQ(PrinterFontHeight(10, 96), 13);   // 13.33
  EXPECT_EQ(PrinterFontHeight(0, 300), 0);
  EXPECT_EQ(PrinterFontHeight(-10, 300), 0);
  EXPECT_EQ(PrinterFontHeight(10, 0), 0);
  EXPECT_EQ(PrinterFontHeight(2000000000, 600), 0);  // past any font
}

}  // namespace
}  // namespace sorvane

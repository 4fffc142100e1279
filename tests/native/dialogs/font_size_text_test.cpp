// Font size texts of the configuration dialog: writing, reading back, raster point sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/font_size_text.h"

namespace sorvane {
namespace {

TEST(FontSizeText, SizesAreRightAlignedInTwoCharactersSoTheSortedListReadsUpwards) {
  EXPECT_EQ(FontSizeText(8), " 8");
  EXPECT_EQ(FontSizeText(9), " 9");
  EXPECT_EQ(FontSizeText(10), "10");
  EXPECT_EQ(FontSizeText(36), "36");
  std::vector<std::string> texts;
  for (int size : ScalableFontSizes()) texts.push_back(FontSizeText(size));
  EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
  EXPECT_EQ(ScalableFontSizes().size(), 15u);
}

TEST(FontSizeText, OnlyPositiveNumbersAreSizes) {
  const struct {
    const char* text;
    int size;
  } cases[] = {
      {" 9", 9}, {"12", 12}, {"  10  ", 10}, {"10.6", 11}, {"0", 0},     {"-4", 0},
      {"", 0},   {"abc", 0}, {"0.2", 0},     {"1e300", 0}, {"7pt", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(FontSizeFromText(c.text), c.size) << '"' << c.text << '"';
}

TEST(FontSizeText, RasterSizesCountTheCellWithoutInternalLeadingRoundedLikeMulDiv) {
  EXPECT_EQ(RasterPointSize(16, 4, 96), 9);   // 12 px at 96 dpi
  EXPECT_EQ(RasterPointSize(13, 0, 96), 10);  // 9.75 rounds up
  EXPECT_EQ(RasterPointSize(15, 3, 120), 7);  // 7.2 rounds down
  EXPECT_EQ(RasterPointSize(10, 0, 0), 0);    // no density: no size
}

}  // namespace
}  // namespace sorvane

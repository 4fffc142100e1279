// Progress accounting and texts of a whole-message search.
#include <gtest/gtest.h>

#include <limits>

#include "search/progress_count.h"

namespace sorvane {
namespace {

TEST(ProgressStep, AHundredthRoundedHalfToEven) {
  const std::pair<int64_t, int32_t> cases[] = {
      {0, 0}, {49, 0}, {50, 0}, {51, 1}, {150, 2}, {250, 2}, {12582912, 125829}, {-150, -2}};
  for (const auto& c : cases) EXPECT_EQ(ProgressStep(c.first), c.second) << c.first;
}

TEST(ProgressCount, OneStepPerMessageOnceItsBytesPassTheNextStep) {
  int32_t bytes = 0, ticks = 1;
  const int32_t step = 100;
  struct Message {
    int64_t length;
    bool steps;
    int32_t ticksAfter;
  } messages[] = {
      {60, false, 1},
      {40, false, 1},  // exactly one step's worth is not past it
      {1, true, 2},    // 101 > 100
      {500, true, 3},  // many steps' worth still gives one
      {0, true, 4},    // the bar lags and catches up one per message
      {-70, true, 5},  // a negative length counts as nothing
  };
  for (const Message& m : messages) {
    EXPECT_EQ(CountScannedMessage(bytes, ticks, step, m.length), m.steps) << m.length;
    EXPECT_EQ(ticks, m.ticksAfter) << m.length;
  }
  EXPECT_EQ(bytes, 601);
}

TEST(ProgressCount, LargeTotalsDoNotWrap) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  int32_t bytes = kMax - 10, ticks = 101;
  const int32_t step = ProgressStep(kMax);  // step x ticks is past the int32 range
  EXPECT_FALSE(CountScannedMessage(bytes, ticks, step, 5));
  EXPECT_FALSE(CountScannedMessage(bytes, ticks, step, 3000000000LL));
  EXPECT_EQ(bytes, kMax);
  EXPECT_EQ(ticks, 101);
}

TEST(ProgressTexts, TitleAndCount) {
  EXPECT_EQ(ProgressTitle(12582912), "Status:  (total data size: 12.00 MB)");
  EXPECT_EQ(ProgressTitle(0), "Status:  (total data size: 0.00 MB)");
  EXPECT_EQ(ProgressTitle(1572864), "Status:  (total data size: 1.50 MB)");
  EXPECT_EQ(FoundCountText(5), " 5 Topic(s)");
  EXPECT_EQ(FoundCountText(120), " 120 Topic(s)");
}

}  // namespace
}  // namespace sorvane

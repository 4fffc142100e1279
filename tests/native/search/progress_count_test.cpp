// Progress accounting and texts of a whole-message search.
#include <gtest/gtest.h>

#include <limits>

#include "search/progress_count.h"

namespace sorvane {
namespace {

TEST(ProgressStep, AHundredthRoundedHalfToEven) {
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 0},   {49, 0},  {50, 0}, {51, 1}, {150, 2}, {250, 2}, {12582912, 125829}, {-150, -2},
      {int64_t{10} << 30, 107374182}, {int64_t{1} << 40, 10995116278}};
  for (const auto& c : cases) EXPECT_EQ(ProgressStep(c.first), c.second) << c.first;
}

TEST(ProgressCount, OneStepPerMessageOnceItsBytesPassTheNextStep) {
  int64_t bytes = 0;
  int32_t ticks = 1;
  const int64_t step = 100;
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

TEST(ProgressCount, ForumsPastFourGigabytesCountEveryByteAndNothingWraps) {
  // Ten gigabytes in messages of a gigabyte: a step per hundredth, as for small forums.
  const int64_t total = int64_t{10} << 30;
  const int64_t step = ProgressStep(total);
  int64_t bytes = 0;
  int32_t ticks = 1;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(CountScannedMessage(bytes, ticks, step, int64_t{1} << 30));
  EXPECT_EQ(bytes, total);
  for (int i = 0; i < 200; ++i) CountScannedMessage(bytes, ticks, step, 0);
  EXPECT_EQ(ticks, 101);  // the bar caught up with the bytes: a full bar, and no more

  // Bogus lengths hold the count at the largest number.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  bytes = kMax - 10;
  ticks = 101;
  EXPECT_FALSE(CountScannedMessage(bytes, ticks, ProgressStep(kMax), kMax));  // a full bar
  EXPECT_EQ(bytes, kMax);
  EXPECT_FALSE(CountScannedMessage(bytes, ticks, kMax, kMax));
  EXPECT_EQ(bytes, kMax);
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

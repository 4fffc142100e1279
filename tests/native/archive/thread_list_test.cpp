// The thread view's order: threads by their newest messages, collapsing and expanding.
#include <gtest/gtest.h>

#include "archive/thread_list.h"

namespace sorvane {
namespace {

// Rows 0..5: thread A (rows 0, 2, 3; newest date 9), thread B (rows 1, 5; newest 7), and
// row 4 alone (date 5).
std::vector<ThreadMessage> Rows() {
  return {{"a", "", "", "A", 1, true},      {"b", "", "", "B", 2, true},
          {"c", "", "a", "Re: A", 3, true}, {"d", "c", "", "Re: A", 9, true},
          {"e", "", "", "E", 5, true},      {"f", "b", "", "Re: B", 7, true}};
}

std::vector<uint32_t> Order(const ThreadList& list) { return list.Order(); }

TEST(ThreadList, ThreadsByNewestMessageRepliesInReplyOrder) {
  ThreadList list;
  EXPECT_FALSE(list.Built());
  list.Build(Rows());
  ASSERT_TRUE(list.Built());
  list.Arrange(false);
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{0, 2, 3, 1, 5, 4}));
  list.Arrange(true);
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{4, 1, 5, 0, 2, 3}));
  EXPECT_EQ(list.PlaceOf(5).depth, 2);  // row 3 under row 2 under row 0
  EXPECT_TRUE(list.PlaceOf(3).heads);
  EXPECT_FALSE(list.PlaceOf(0).heads);  // a thread of one message has nothing to fold
  EXPECT_FALSE(list.PlaceOf(4).heads);
}

TEST(ThreadList, CollapsingShowsAThreadByItsFirstRowAndHowManyItHides) {
  ThreadList list;
  list.Build(Rows());
  list.Arrange(false);
  EXPECT_EQ(list.SetCollapsed(2, true), 0);  // from a reply: the thread's first row
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{0, 1, 5, 4}));
  EXPECT_TRUE(list.PlaceOf(0).collapsed);
  EXPECT_EQ(list.PlaceOf(0).hidden, 2);
  EXPECT_EQ(list.ShownAt(3), 0);  // behind its thread's first row
  EXPECT_EQ(list.ShownAt(6), -1);
  EXPECT_EQ(list.ShownAt(5), 2);
  EXPECT_EQ(list.SetCollapsed(0, true), -1);  // already
  EXPECT_EQ(list.SetCollapsed(3, true), -1);  // one message
  // The direction changes, collapsed threads stay so.
  list.Arrange(true);
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{4, 1, 5, 0}));
  EXPECT_EQ(list.SetCollapsed(3, false), 3);
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{4, 1, 5, 0, 2, 3}));
  EXPECT_EQ(list.PlaceOf(3).hidden, 0);
  EXPECT_EQ(list.SetCollapsed(-1, true), -1);
  EXPECT_EQ(list.SetCollapsed(6, true), -1);
  list.Clear();
  EXPECT_FALSE(list.Built());
  EXPECT_EQ(list.ShownCount(), 0);
}

}  // namespace
}  // namespace sorvane

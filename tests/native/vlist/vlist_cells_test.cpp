// Cell texts and column edges of the topic list.
#include <gtest/gtest.h>

#include <string>

#include "controls/vlist/vlist_cells.h"

namespace sorvane {
namespace {

TEST(VListCells, DateColumn) {
  struct Case {
    const char* date;
    const char* cell;
  };
  const Case cases[] = {
      {"January 05, 2003 09:15 PM", "Jan 05, -03 21:15"},
      {"December 24, 2004 12:05 AM", "Dec 24, -04 00:05"},
      {"March 01, 2001 12:30 PM", "Mar 01, -01 12:30"},
      {"May 17, 2006 01:00 PM", "May 17, -06 13:00"},
      {"May 17, 2006 11:59 AM", "May 17, -06 11:59"},
      // One-digit day: the same fixed places, so the pieces come out shifted ("9:" is 9 PM).
      {"January 5, 2003 09:15 PM", "Jan 5, 2-3 02115 "},
      // No blank: pieces from positions 7, 10 and 12 only.
      {"ABCDEFGHIJKLMNOP", "ABC-GHIJKLMN"},
      {"", "-"},
      {"Jun", "Jun-"},
      // Cut short at the end.
      {"July 04, 2003 1", "Jul 04, -03 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TopicDateCell(c.date), c.cell) << c.date;
}

TEST(VListCells, TabSeparatedRowsGiveTheirCells) {
  struct Case {
    const char* row;
    const char* topic;
    const char* name;
    const char* date;
    int forum;
  };
  const Case cases[] = {
      {"a\tb\tc", "a", "b", "c", -1},
      {"a\t\tc", "a", "", "c", -1},
      {"\tb", "", "b", "", -1},
      {"a\tb\t", "a", "b", "", -1},
      {"", "", "", "", -1},
      {"only", "only", "", "", -1},
      {"s\ta\td\t1\t2\t3\t15", "s", "a", "d", 15},
      {"s\ta\td\t1\t2\t3\t 2.6\tmore", "s", "a", "d", 3},  // lenient, rounded
      {"s\ta\td\t1\t2\t3\t-1", "s", "a", "d", -1},
      {"s\ta\td\t1\t2\t3\ttext", "s", "a", "d", 0},
      {"s\ta\td\t1\t2\t3", "s", "a", "d", -1},  // no field 7: no forum
  };
  for (const Case& c : cases) {
    const VListRow row = TabSeparatedRow(c.row);
    EXPECT_EQ(row.topic, c.topic) << c.row;
    EXPECT_EQ(row.name, c.name) << c.row;
    EXPECT_EQ(row.date, c.date) << c.row;
    EXPECT_EQ(row.forum, c.forum) << c.row;
  }
}

TEST(VListCells, ForumColumnNamesTheHostsNumbers) {
  const std::vector<std::string> names = {"", "First", "", "Third"};
  const struct {
    int forum;
    const char* cell;
  } cases[] = {{1, "First"}, {3, "Third"}, {2, ""}, {0, ""}, {4, ""}, {-1, ""}, {INT32_MAX, ""}};
  for (const auto& c : cases) EXPECT_EQ(ForumCell(c.forum, names), c.cell) << c.forum;
  EXPECT_EQ(ForumCell(1, {}), "");
}

TEST(VListCells, ColumnEdgesRoundHalvesToEven) {
  VListColumns c = LayoutVListColumns(436);
  EXPECT_EQ(c.topicLeft, 2);
  EXPECT_EQ(c.topicRight, 218);
  EXPECT_EQ(c.nameLeft, 222);
  EXPECT_EQ(c.nameRight, 291);  // 290.67
  EXPECT_EQ(c.dateLeft, 295);
  EXPECT_EQ(c.dateRight, 363);  // 363.33
  EXPECT_EQ(c.forumLeft, 367);
  EXPECT_EQ(c.forumRight, 436);

  EXPECT_EQ(LayoutVListColumns(3).dateRight, 2);    // 2.5 -> 2
  EXPECT_EQ(LayoutVListColumns(9).dateRight, 8);    // 7.5 -> 8
  EXPECT_EQ(LayoutVListColumns(5).topicRight, 2);   // 2.5 -> 2
  EXPECT_EQ(LayoutVListColumns(7).topicRight, 4);   // 3.5 -> 4
  EXPECT_EQ(RoundedQuotient(130, 13), 10);
}

TEST(VListCells, TheDateColumnTakesItsWidestTextAndTheOthersShareTheRest) {
  // 400 wide, a date of 100: the rest (296) in fifths, three to the Topic column.
  VListColumns c = LayoutVListColumns(400, 100);
  EXPECT_EQ(c.topicRight, 178);  // 177.6
  EXPECT_EQ(c.nameLeft, 182);
  EXPECT_EQ(c.nameRight, 237);  // 236.8
  EXPECT_EQ(c.dateLeft, 241);
  EXPECT_EQ(c.dateRight, 341);
  EXPECT_EQ(c.forumLeft, 345);
  EXPECT_EQ(c.forumRight, 400);
  // A sixth of the width, less the gap, is the layout without a measured date.
  const VListColumns sixth = LayoutVListColumns(600, 96), plain = LayoutVListColumns(600);
  EXPECT_EQ(sixth.topicRight, plain.topicRight);
  EXPECT_EQ(sixth.nameRight, plain.nameRight);
  EXPECT_EQ(sixth.dateRight, plain.dateRight);
  // In a narrow list the date takes a third at most.
  c = LayoutVListColumns(150, 100);
  EXPECT_EQ(c.dateRight - c.dateLeft, 46);
  EXPECT_LE(c.forumLeft, 150);
}

TEST(VListCells, TheWidestDateHasTheWidestMonthAndDigit) {
  // A font whose "M" and "8" are the widest characters, "y" the widest small letter.
  std::string measured;
  auto measure = [&](std::string_view text) {
    measured = std::string(text);
    int width = 0;
    for (char ch : text) width += ch == 'M' || ch == '8' || ch == 'y' ? 9 : 5;
    return width;
  };
  EXPECT_EQ(WidestDateCellWidth(measure), 10 * 9 + 7 * 5);
  EXPECT_EQ(measured, "May 88, -88 88:88");
  EXPECT_EQ(RoundedQuotient(19, 13), 1);
  EXPECT_EQ(RoundedQuotient(20, 13), 2);
  EXPECT_EQ(RoundedQuotient(0, 13), 0);
}

// A tree's Topic cell: indent steps, the marker on a group's first row, room for the text.
TEST(VListCells, TopicCellsOfATree) {
  VListRow row;
  row.topic = "Subject";
  EXPECT_EQ(LayoutTopicCell(row, 2, 400, 16).textLeft, 2);  // no tree: as always
  EXPECT_EQ(LayoutTopicCell(row, 2, 400, 16).markSize, 0);
  row.fold = VListRow::Fold::Open;
  const TopicCellParts top = LayoutTopicCell(row, 2, 400, 16);
  EXPECT_EQ(top.markLeft, 2);
  EXPECT_EQ(top.markSize, 11);
  EXPECT_EQ(top.markTop, 2);
  EXPECT_GT(top.textLeft, top.markLeft + top.markSize);
  row.fold = VListRow::Fold::Leaf;
  row.indent = 2;
  const TopicCellParts reply = LayoutTopicCell(row, 2, 400, 16);
  EXPECT_EQ(reply.markSize, 0);
  EXPECT_EQ(reply.textLeft, top.textLeft + 2 * 13);
  // Deep replies stop at half the cell; a negative indent is none.
  row.indent = 1000;
  EXPECT_LE(LayoutTopicCell(row, 2, 400, 16).textLeft, 2 + 199 + 2);
  row.indent = -5;
  EXPECT_EQ(LayoutTopicCell(row, 2, 400, 16).textLeft, top.textLeft);
  EXPECT_EQ(LayoutTopicCell(row, 2, 10, 16).textLeft, top.textLeft);

  EXPECT_EQ(TopicCellText(row), "Subject");
  row.fold = VListRow::Fold::Folded;
  row.hidden = 12;
  EXPECT_EQ(TopicCellText(row), "(+12) Subject");
}

}  // namespace
}  // namespace sorvane

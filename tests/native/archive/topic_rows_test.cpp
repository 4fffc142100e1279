// Topic rows from index bytes, date keys and sorting.
#include <gtest/gtest.h>

#include "archive/message_display.h"
#include "archive/topic_rows.h"

namespace sorvane {
namespace {

// IndexBytesToRows writes from the front of rows, overwriting "old", ends each line with a tab and
// the forum number, and leaves one empty element after the last row; it returns that last row's
// index, here 1.
TEST(IndexBytesToRows, AppendsTheForumAndDropsBytesAfterTheLastLineFeed) {
  std::vector<std::string> rows = {"old"};
  int32_t last = IndexBytesToRows("a\tb\tc\t1\t1\t5\nd\te\r\nunfinished", 7, rows);
  EXPECT_EQ(last, 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "a\tb\tc\t1\t1\t5\t7");
  EXPECT_EQ(rows[1], "d\te\r\t7");  // a CR before the LF stays part of the line
  EXPECT_EQ(rows[2], "");
}

// With no line feed, 0 is returned for both inputs and the existing elements are not rewritten.
TEST(IndexBytesToRows, WithoutLineFeedTheRowsStay) {
  std::vector<std::string> rows = {"kept", ""};
  EXPECT_EQ(IndexBytesToRows("no line end", 3, rows), 0);
  EXPECT_EQ(IndexBytesToRows("", 3, rows), 0);
  EXPECT_EQ(rows[0], "kept");
}

// 152 lines give rows 0..151, so 151 is returned and the vector holds 153 elements, counting the
// empty one after them.
TEST(IndexBytesToRows, OneLineAndManyLines) {
  std::vector<std::string> rows;
  EXPECT_EQ(IndexBytesToRows("only\n", 15, rows), 0);
  EXPECT_EQ(rows[0], "only\t15");
  std::string many;
  for (int i = 0; i < 152; ++i) many += "s\ta\td\t" + std::to_string(i) + "\t1\t1\n";
  EXPECT_EQ(IndexBytesToRows(many, 2, rows), 151);
  EXPECT_EQ(rows.size(), 153u);
}

// The key is year, two-digit month, day, AM or PM, then the hh:mm text. For example, "January 05,
// 2003 12:34 PM" gives 2003, 01, 05, PM, 12:34. A month name that is not matched exactly stays in
// the key as written.
TEST(DateSortKey, YearMonthDayHalfTime) {
  struct Case {
    const char* date;
    const char* key;
  };
  const Case cases[] = {
      {"January 05, 2003 12:34 PM", "20030105PM12:34"},
      {"December 31, 1999 11:59 AM", "19991231AM11:59"},
      {"September 09, 2004 01:00 PM", "20040909PM01:00"},
      {"march 02, 2001 09:15 AM", "2001march02AM09:15"},  // not recognised: used unchanged
      {"", ""},
      {"PM", "PMPM"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateSortKey(c.date), c.key) << c.date;
}

// Each row has the seven tab-separated fields that IndexBytesToRows produces, forum 1 last,
// followed by the empty element the sort functions expect.
std::vector<std::string> Rows(std::initializer_list<const char*> subjects) {
  std::vector<std::string> rows;
  for (const char* s : subjects) rows.push_back(std::string(s) + "\tauthor\tJanuary 01, 2000 01:00 AM\t1\t1\t1\t1");
  rows.emplace_back();
  return rows;
}

// Takes the text before each row's first tab and skips the trailing empty element.
std::vector<std::string> Subjects(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < rows.size(); ++i) out.push_back(rows[i].substr(0, rows[i].find('\t')));
  return out;
}

// 5 is the index of the last of the six rows. Only a-z folds to A-Z, so "_x" (0x5F) comes after
// "ZULU" (0x5A), and the 0xE9 bytes sort after every ASCII byte.
TEST(SortTopicRows, FoldsOnlyAsciiLettersAndPutsPrefixesFirst) {
  auto rows = Rows({"beta", "Alpha", "alp", "\xE9t\xE9", "Zulu", "_x"});
  SortTopicRows(rows, 5, SortColumn::Topic, true);
  EXPECT_EQ(Subjects(rows),
            (std::vector<std::string>{"alp", "Alpha", "beta", "Zulu", "_x", "\xE9t\xE9"}));
  SortTopicRows(rows, 5, SortColumn::Topic, false);
  EXPECT_EQ(Subjects(rows),
            (std::vector<std::string>{"\xE9t\xE9", "_x", "Zulu", "beta", "Alpha", "alp"}));
  EXPECT_EQ(rows.back(), "");  // the element after the last row is untouched
}

TEST(SortTopicRows, ByDateAndByForumName) {
  std::vector<std::string> rows = {
      "a\tx\tMarch 02, 2001 12:30 PM\t1\t1\t1\t3",
      "b\tx\tMarch 02, 2001 11:45 PM\t1\t1\t1\t15",
      "c\tx\tMarch 02, 2001 09:00 AM\t1\t1\t1\t12",
      "d\tx\tJanuary 10, 2002 09:00 AM\t1\t1\t1\t1",
      ""};
  SortTopicRows(rows, 3, SortColumn::Date, true);
  // AM before PM; within a half day the hh:mm text, so 12:30 PM comes after 11:45 PM.
  EXPECT_EQ(Subjects(rows), (std::vector<std::string>{"c", "b", "a", "d"}));
  SortTopicRows(rows, 3, SortColumn::Forum, true);
  // "1999 - mx4-l", "2000-2008 - MX4-Macros", "2001 - mx4-l", "Favorites"
  EXPECT_EQ(Subjects(rows), (std::vector<std::string>{"d", "c", "a", "b"}));
}

// A last index of 0 means one row, so nothing moves. FindTopicRow searches only rows 0..last, so
// rows[1] is not found when last is 0.
TEST(SortTopicRows, FewerThanTwoRowsAndFinding) {
  auto rows = Rows({"b", "a"});
  SortTopicRows(rows, 0, SortColumn::Topic, true);
  EXPECT_EQ(Subjects(rows), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(FindTopicRow(rows, 1, rows[1]), 1);
  EXPECT_EQ(FindTopicRow(rows, 0, rows[1]), -1);
  EXPECT_EQ(FindTopicRow(rows, 99, "missing"), -1);
}

// Each LF becomes CRLF, and an existing CR before it stays, giving CR CR LF. Empty or unterminated
// text gains a final CRLF. Only the exact uppercase line "'FOLLOW-UP" becomes the 64-byte
// separator.
TEST(MessageDisplayText, SeparatorsLineEndsAndFinalBreak) {
  const std::string sep = kReplySeparator;
  EXPECT_EQ(sep.size(), 64u);
  EXPECT_NE(sep.find("## REPLY ##"), std::string::npos);
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", "\r\n"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\nb", "a\r\nb\r\n"},
      {"x\n'FOLLOW-UP\ny\n'FOLLOW-UP\n", "x\r\n" + sep + "\r\ny\r\n" + sep + "\r\n"},
      {"'follow-up\n", "'follow-up\r\n"},
      {"ends\r\n", "ends\r\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageDisplayText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace sorvane

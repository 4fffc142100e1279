// The topic model: rows from index lines, their typed fields, what the list is told, sorting
// with the selection kept, and date keys.
#include <gtest/gtest.h>

#include "archive/index_file.h"
#include "archive/message_display.h"
#include "archive/topic_model.h"

namespace sorvane {
namespace {

// Records what the list would be told.
class RecordingView : public TopicView {
 public:
  void ShowRows(const std::string* rows, int32_t last) override {
    ++calls;
    this->rows = rows;
    this->last = last;
  }
  int calls = 0;
  const std::string* rows = nullptr;
  int32_t last = -2;
};

TEST(IndexFileLines, EachLineFeedEndsALineAndTheRestIsNoLine) {
  EXPECT_EQ(IndexFileLines("a\tb\nc\r\nunfinished"),
            (std::vector<std::string_view>{"a\tb", "c\r"}));  // a CR before the LF stays
  EXPECT_TRUE(IndexFileLines("no line end").empty());
  EXPECT_EQ(IndexFileLines("a\nlast", true), (std::vector<std::string_view>{"a", "last"}));
  EXPECT_EQ(IndexFileLines("a\n", true), (std::vector<std::string_view>{"a"}));
  EXPECT_EQ(IndexFileLines("\n\n").size(), 2u);
}

TEST(TopicModel, RowsCarryTheirForumAndTypedFields) {
  RecordingView view;
  TopicModel model(&view);
  model.SetForumRows(7, {"Subj\tAnn\tMay 01, 2004 10:00 AM\t3\t11\t20\r", "short\tonly", ""});
  ASSERT_EQ(model.Count(), 3);
  EXPECT_EQ(view.last, 2);
  EXPECT_TRUE(view.rows[3].empty());
  EXPECT_EQ(view.rows[0], "Subj\tAnn\tMay 01, 2004 10:00 AM\t3\t11\t20\r\t7");
  EXPECT_EQ(model.Text(1), "short\tonly\t7");

  const TopicFields full = model.Fields(0);
  EXPECT_EQ(full.subject, "Subj");
  EXPECT_EQ(full.author, "Ann");
  EXPECT_EQ(full.date, "May 01, 2004 10:00 AM");
  EXPECT_EQ(full.number, "3");
  EXPECT_EQ(full.offset, 11);
  EXPECT_EQ(full.length, 20);  // the CR does not count
  EXPECT_EQ(full.forum, 7);
  EXPECT_EQ(full.line, "Subj\tAnn\tMay 01, 2004 10:00 AM\t3\t11\t20\r");

  // Missing fields are empty, never the forum number that follows the line.
  const TopicFields part = model.Fields(1);
  EXPECT_EQ(part.author, "only");
  EXPECT_EQ(part.date, "");
  EXPECT_EQ(part.number, "");
  EXPECT_EQ(part.offset, 0);
  EXPECT_EQ(part.forum, 7);
  EXPECT_EQ(model.Fields(2).subject, "");
}

TEST(TopicModel, AfterStartingOverTheViewKeepsItsRowsUntilPublished) {
  RecordingView view;
  TopicModel model(&view);
  model.SetForumRows(2, {"old a", "old b"});
  const std::string* oldRows = view.rows;
  const int told = view.calls;
  model.StartOver();
  model.StartOver();  // twice before publishing: the view still has its rows
  EXPECT_EQ(model.Count(), 0);
  EXPECT_FALSE(model.ViewShowsTheseRows());
  for (int i = 0; i < 100; ++i) model.Append(3, "s" + std::to_string(i));
  // However often the new rows moved, the view was not told and its rows still live.
  EXPECT_EQ(view.calls, told);
  EXPECT_EQ(view.rows, oldRows);
  EXPECT_EQ(view.last, 1);
  EXPECT_EQ(view.rows[1], "old b\t2");
  EXPECT_TRUE(view.rows[2].empty());

  model.Publish(10);  // a search shows a page while it runs
  EXPECT_TRUE(model.ViewShowsTheseRows());
  EXPECT_EQ(view.rows, &model.Text(0));
  EXPECT_EQ(view.last, 9);
  // From here moves are told, with the count the list already had.
  for (int i = 100; i < 1000; ++i) model.Append(3, "s" + std::to_string(i));
  EXPECT_EQ(view.rows, &model.Text(0));
  EXPECT_EQ(view.last, 9);
  model.Publish();
  EXPECT_EQ(view.last, 999);
  EXPECT_TRUE(view.rows[1000].empty());  // the empty row after the last
  EXPECT_EQ(model.Text(99), "s99\t3");
  EXPECT_EQ(model.Find("s42\t3"), 42);
  EXPECT_EQ(model.Find("s42"), -1);

  // Rows of a forum replace the held ones as well.
  model.StartOver();
  model.SetForumRows(4, {"x"});
  EXPECT_TRUE(model.ViewShowsTheseRows());
  EXPECT_EQ(view.rows, &model.Text(0));
  EXPECT_EQ(view.last, 0);
}

std::vector<std::string_view> Subjects(const TopicModel& model) {
  std::vector<std::string_view> out;
  for (int32_t i = 0; i < model.Count(); ++i) out.push_back(model.Fields(i).subject);
  return out;
}

TEST(TopicModel, SortFoldsOnlyAsciiLettersPutsPrefixesFirstAndKeepsTheSelection) {
  RecordingView view;
  TopicModel model(&view);
  model.SetForumRows(1, {"beta", "Alpha", "alp", "\xE9t\xE9", "Zulu", "_x"});
  EXPECT_EQ(model.Sort(SortColumn::Topic, true, 4), 3);  // Zulu went from 4 to 3
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"alp", "Alpha", "beta", "Zulu", "_x",
                                                            "\xE9t\xE9"}));
  EXPECT_EQ(view.rows, &model.Text(0));
  EXPECT_EQ(model.Sort(SortColumn::Topic, false, -1), -1);
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"\xE9t\xE9", "_x", "Zulu", "beta",
                                                            "Alpha", "alp"}));
}

TEST(TopicModel, SortByDateByForumNameAndEqualKeysKeepTheirOrder) {
  TopicModel model;
  std::array<std::string, 16> names;
  names[1] = "1999 - mx4-l";
  names[3] = "2001 - mx4-l";
  names[12] = "2000-2008 - MX4-Macros";
  names[15] = "Favorites";
  model.SetForumNames(names);
  model.StartOver();
  model.Append(3, "a\tx\tMarch 02, 2001 12:30 PM");
  model.Append(15, "b\tx\tMarch 02, 2001 11:45 PM");
  model.Append(12, "c\tx\tMarch 02, 2001 09:00 AM");
  model.Append(1, "d\tx\tJanuary 10, 2002 09:00 AM");
  model.Append(1, "e\tx\tJanuary 10, 2002 09:00 AM");
  model.Sort(SortColumn::Date, true, -1);
  // AM before PM; within a half day the hh:mm text, so 12:30 PM comes after 11:45 PM.
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"c", "b", "a", "d", "e"}));
  model.Sort(SortColumn::Forum, true, -1);
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"d", "e", "c", "a", "b"}));
  model.Sort(SortColumn::Name, false, -1);  // all equal: nothing moves
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"d", "e", "c", "a", "b"}));
  EXPECT_EQ(model.Fields(4).forum, 15);  // fields travel with their rows
}

TEST(TopicModel, FewerThanTwoRowsDoNotSort) {
  TopicModel model;
  model.SetForumRows(1, {"b"});
  EXPECT_EQ(model.Sort(SortColumn::Topic, true, 0), 0);
  EXPECT_EQ(model.Sort(SortColumn::Topic, true, 5), -1);
}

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

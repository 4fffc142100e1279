// The topic model: rows from index lines, their typed fields, what the list is told, sorting
// with the selection kept, and date keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/message_display.h"
#include "archive/topic_model.h"

namespace sorvane {
namespace {

// Records what the list would be told, and reads the rows as the list would.
class RecordingView : public TopicView {
 public:
  explicit RecordingView(const TopicModel* model = nullptr) : model(model) {}
  void ShowRows(int32_t last) override {
    ++calls;
    this->last = last;
  }
  std::vector<std::string_view> ShownSubjects() const {
    std::vector<std::string_view> out;
    for (int32_t i = 0; i <= last; ++i) out.push_back(model->ShownRow(i).subject);
    return out;
  }
  const TopicModel* model;
  int calls = 0;
  int32_t last = -2;
};

TEST(IndexFileLines, EachLineFeedEndsALineAndTheRestIsNoLine) {
  EXPECT_EQ(IndexFileLines("a\tb\nc\r\nunfinished"),
            (std::vector<std::string_view>{"a\tb", "c\r"}));  // a CR before the LF stays
  EXPECT_TRUE(IndexFileLines("no line end").empty());
  EXPECT_EQ(IndexFileLines("a\nlast", true), (std::vector<std::string_view>{"a", "last"}));
  EXPECT_EQ(IndexFileLines("a\n", true), (std::vector<std::string_view>{"a"}));
  EXPECT_EQ(IndexFileLines("\n\n").size(), 2u);
  EXPECT_EQ(CountIndexLines("a\nb\nc"), 2u);
  EXPECT_EQ(CountIndexLines("a\nb\nc", true), 3u);
}

TEST(TopicModel, RowsAreTheTypedEntriesOfTheirLinesWithTheirForum) {
  TopicModel model;
  RecordingView view(&model);
  model.SetView(&view);
  std::string bytes = "Subj\tAnn\tMay 01, 2004 10:00 AM\t3\t11\t20\r\nshort\tonly\n\nunfinished";
  model.SetForumIndex(7, bytes);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(model.Count(), 3);
  EXPECT_EQ(view.last, 2);
  const IndexEntry& full = model.Row(0);
  EXPECT_EQ(full.subject, "Subj");
  EXPECT_EQ(full.author, "Ann");
  EXPECT_EQ(full.date, "May 01, 2004 10:00 AM");
  EXPECT_EQ(full.number, 3);
  EXPECT_EQ(full.offset, 11);
  EXPECT_EQ(full.length, 20);  // the CR does not count
  EXPECT_EQ(full.forum, 7);
  // Missing fields are empty, never the forum number that follows the line.
  const IndexEntry& part = model.Row(1);
  EXPECT_EQ(part.author, "only");
  EXPECT_EQ(part.date, "");
  EXPECT_EQ(part.number, 0);
  EXPECT_EQ(part.offset, 0);
  EXPECT_EQ(part.forum, 7);
  EXPECT_EQ(model.Row(2).subject, "");

  // Favorites lists a last line without its LF too; lines held elsewhere are copied.
  bytes = "a\r\nlast";
  model.SetForumIndex(15, bytes, true);
  EXPECT_TRUE(bytes.empty());  // the memory of the index listed before
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"a\r", "last"}));
  std::string held = "x\ty";
  model.SetForumRows(2, {held});
  held = "gone";
  EXPECT_EQ(model.Row(0).author, "y");
}

TEST(TopicModel, AfterStartingOverTheViewKeepsItsRowsUntilPublished) {
  TopicModel model;
  RecordingView view(&model);
  model.SetView(&view);
  model.SetForumRows(2, {"old a", "old b"});
  const int told = view.calls;
  model.StartOver();
  model.StartOver();  // twice before publishing: the view still has its rows
  EXPECT_EQ(model.Count(), 0);
  EXPECT_FALSE(model.ViewShowsTheseRows());
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) lines.push_back("s" + std::to_string(i) + "\t" + std::string(i % 50, 'a'));
  for (int i = 0; i < 100; ++i) model.Append(ParseIndexLine(lines[static_cast<size_t>(i)], 3));
  // However many rows came, the view was not told and still reads its own.
  EXPECT_EQ(view.calls, told);
  EXPECT_EQ(view.last, 1);
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"old a", "old b"}));

  model.Publish(10);  // a search shows a page while it runs
  EXPECT_TRUE(model.ViewShowsTheseRows());
  EXPECT_EQ(view.last, 9);
  EXPECT_EQ(view.ShownSubjects()[9], "s9");
  // Appending is not told; the rows' texts stay where they are however many come.
  const std::string_view first = model.Row(0).author;
  for (size_t i = 100; i < lines.size(); ++i) {
    if (i % 1000 == 0) lines[i] += std::string(70000, 'L');  // a text longer than a block
    model.Append(ParseIndexLine(lines[i], 3));
    lines[i] = "overwritten";  // the model holds copies
  }
  EXPECT_EQ(view.last, 9);
  EXPECT_EQ(model.Row(0).author.data(), first.data());
  model.Publish();
  EXPECT_EQ(view.last, 2999);
  EXPECT_EQ(model.Row(2999).subject, "s2999");
  EXPECT_EQ(model.Row(2999).author, std::string(2999 % 50, 'a'));
  EXPECT_EQ(model.Row(2999).forum, 3);
  EXPECT_EQ(model.Row(2000).author.size(), 70000u);

  // Rows of a forum replace the held ones as well.
  model.StartOver();
  model.SetForumRows(4, {"x"});
  EXPECT_TRUE(model.ViewShowsTheseRows());
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"x"}));
}

std::vector<std::string_view> Subjects(const TopicModel& model) {
  std::vector<std::string_view> out;
  for (int32_t i = 0; i < model.Count(); ++i) out.push_back(model.Row(i).subject);
  return out;
}

TEST(TopicModel, SortFoldsOnlyAsciiLettersPutsPrefixesFirstAndKeepsTheSelection) {
  TopicModel model;
  RecordingView view(&model);
  model.SetView(&view);
  model.SetForumRows(1, {"beta", "Alpha", "alp", "\xE9t\xE9", "Zulu", "_x",
                         "a long subject that runs past sixteen bytes: one",
                         "a long subject that runs past sixteen bytes", "A LONG SUBJECT THAT RUNS PAST"});
  const int told = view.calls;
  EXPECT_EQ(model.Sort(SortColumn::Topic, true, 4), 6);  // Zulu went from 4 to 6
  EXPECT_EQ(Subjects(model),
            (std::vector<std::string_view>{
                "A LONG SUBJECT THAT RUNS PAST", "a long subject that runs past sixteen bytes",
                "a long subject that runs past sixteen bytes: one", "alp", "Alpha", "beta", "Zulu",
                "_x", "\xE9t\xE9"}));
  EXPECT_EQ(view.calls, told + 1);  // the view hears of the new order
  EXPECT_EQ(model.Sort(SortColumn::Topic, false, -1), -1);
  EXPECT_EQ(Subjects(model)[0], "\xE9t\xE9");
  EXPECT_EQ(Subjects(model)[8], "A LONG SUBJECT THAT RUNS PAST");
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
  model.Append(ParseIndexLine("a\tx\tMarch 02, 2001 12:30 PM", 3));
  model.Append(ParseIndexLine("b\tx\tMarch 02, 2001 11:45 PM", 15));
  model.Append(ParseIndexLine("c\tx\tMarch 02, 2001 09:00 AM", 12));
  model.Append(ParseIndexLine("d\tx\tJanuary 10, 2002 09:00 AM", 1));
  model.Append(ParseIndexLine("e\tx\tJanuary 10, 2002 09:00 AM", 1));
  model.Sort(SortColumn::Date, true, -1);
  // AM before PM; within a half day the hh:mm text, so 12:30 PM comes after 11:45 PM.
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"c", "b", "a", "d", "e"}));
  model.Sort(SortColumn::Date, false, -1);  // descending: equal keys still in their order
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"d", "e", "a", "b", "c"}));
  model.Sort(SortColumn::Forum, true, -1);
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"d", "e", "c", "a", "b"}));
  model.Sort(SortColumn::Name, false, -1);  // all equal: nothing moves
  EXPECT_EQ(Subjects(model), (std::vector<std::string_view>{"d", "e", "c", "a", "b"}));
  EXPECT_EQ(model.Row(4).forum, 15);  // fields travel with their rows
}

// Many rows with few different letters: ties, keys that are prefixes of others, keys alike in
// their first sixteen bytes and different after them, NUL bytes; sorted again and again, each
// sort starting from the order the one before left.
TEST(TopicModel, SortsManyRowsAsAPlainStableSortDoes) {
  std::mt19937 random(11);
  std::vector<std::string> lines;
  const char letters[] = {'a', 'A', 'b', 'z', '\0', ' ', '\xE9'};
  for (int i = 0; i < 5000; ++i) {
    std::string subject = random() % 3 ? "a long shared beginning " : "";
    const size_t length = random() % 20;
    for (size_t k = 0; k < length; ++k) subject += letters[random() % sizeof letters];
    const char* const months[] = {"January", "March", "march", "December"};
    const std::string date = std::string(months[random() % 4]) + " 0" + std::to_string(1 + random() % 9) +
                             ", 200" + std::to_string(random() % 3) + " 1" +
                             std::to_string(random() % 3) + ":0" + std::to_string(random() % 6) +
                             (random() % 2 ? " AM" : " PM");
    lines.push_back(subject + "\tauthor\t" + date + "\t" + std::to_string(i));  // i names the row
  }
  std::vector<std::string_view> views(lines.begin(), lines.end());
  TopicModel model;
  model.SetForumRows(2, views);

  // The rows as a plain stable sort orders them, by their folded keys.
  std::vector<size_t> expected(lines.size());
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
  auto keyOf = [&](size_t line, SortColumn column) {
    const IndexEntry e = ParseIndexLine(lines[line]);
    std::string key = column == SortColumn::Date   ? DateSortKey(e.date)
                      : column == SortColumn::Name ? std::string(e.author)
                                                   : std::string(e.subject);
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
  };
  const std::pair<SortColumn, bool> sorts[] = {
      {SortColumn::Topic, true}, {SortColumn::Topic, false}, {SortColumn::Date, true},
      {SortColumn::Topic, true}, {SortColumn::Date, false},  {SortColumn::Name, true}};
  for (const auto& [column, ascending] : sorts) {
    std::vector<std::string> keys(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) keys[i] = keyOf(i, column);
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
      const int c = keys[a].compare(keys[b]);
      return ascending ? c < 0 : c > 0;
    });
    const int64_t chosen = static_cast<int64_t>(random() % lines.size());
    int32_t selected = -1;
    for (int32_t i = 0; i < model.Count(); ++i)
      if (model.Row(i).number == chosen) selected = i;
    const int32_t moved = model.Sort(column, ascending, selected);
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(model.Row(static_cast<int32_t>(i)).number, static_cast<int64_t>(expected[i]))
          << "row " << i << " after sorting by column " << static_cast<int>(column);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(model.Row(moved).number, chosen);
  }
}

// The thread view: threads from the references the host gives (by forum and number), built
// once and kept; collapsing hides rows from the list; sorting or unsorting leaves it whole.
TEST(TopicModel, ShowsRowsByThreadAndBackBySortOrAsTheyCame) {
  TopicModel model;
  RecordingView view(&model);
  model.SetView(&view);
  std::string bytes =
      "Plans\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
      "Lunch\tBob\tMay 02, 2004 10:00 AM\t1\t1\t1\n"
      "Re: Plans\tCid\tMay 03, 2004 10:00 AM\t2\t1\t1\n"
      "Budget\tDan\tMay 04, 2004 10:00 AM\t3\t1\t1\n";
  model.SetForumIndex(4, bytes);
  const MessageRefs refs[] = {{"p", "", ""}, {"l", "", ""}, {"r", "p", ""}, {"b", "", "p r"}};
  int lookups = 0;
  const TopicModel::RefsLookup lookup = [&](int forum, int64_t number) -> const MessageRefs* {
    ++lookups;
    return forum == 4 && number >= 0 && number < 4 ? &refs[number] : nullptr;
  };
  EXPECT_EQ(model.ShowThreads(lookup, false, 1), 3);  // Lunch, after the newer thread
  EXPECT_TRUE(model.Threaded());
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"Plans", "Re: Plans", "Budget", "Lunch"}));
  EXPECT_EQ(model.ShownPlace(2).depth, 2);
  EXPECT_TRUE(model.ShownPlace(0).heads);

  EXPECT_EQ(model.SetThreadCollapsed(2, true), 0);
  EXPECT_EQ(view.last, 1);
  EXPECT_EQ(model.Shown(), 2);
  EXPECT_EQ(model.Count(), 4);
  EXPECT_EQ(model.ShownPlace(0).hidden, 2);
  EXPECT_EQ(model.Row(1).subject, "Lunch");

  // Ascending, built no second time; the selected hidden row stands at its thread's first.
  EXPECT_EQ(model.ShowThreads(lookup, true, 0), 1);
  EXPECT_EQ(lookups, 4);
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"Lunch", "Plans"}));

  // A sort shows every row again; so does the order the rows came in.
  EXPECT_EQ(model.Sort(SortColumn::Topic, true, 1), 2);
  EXPECT_FALSE(model.Threaded());
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"Budget", "Lunch", "Plans", "Re: Plans"}));
  EXPECT_EQ(model.ShownPlace(0).depth, 0);
  EXPECT_EQ(model.Unsort(0), 3);
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"Plans", "Lunch", "Re: Plans", "Budget"}));
  EXPECT_EQ(model.SetThreadCollapsed(0, true), -1);  // not by thread

  // Without references (or a listing of another forum): by subject alone.
  EXPECT_EQ(model.ShowThreads(nullptr, false, -1), -1);
  EXPECT_EQ(model.Shown(), 2);  // the kept threads, Plans still collapsed
  std::string again =
      "Plans\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
      "Re: Plans\tCid\tMay 03, 2004 10:00 AM\t2\t1\t1\n"
      "Budget\tDan\tMay 04, 2004 10:00 AM\t3\t1\t1\n";
  model.SetForumIndex(5, again);
  EXPECT_FALSE(model.Threaded());
  model.ShowThreads(nullptr, false, -1);
  EXPECT_EQ(view.ShownSubjects(), (std::vector<std::string_view>{"Budget", "Plans", "Re: Plans"}));
  EXPECT_EQ(model.ShownPlace(2).depth, 1);

  // A search starting over: the view goes on reading the threaded rows it shows.
  model.StartOver();
  model.Append(ParseIndexLine("Found\tEve\tMay 05, 2004 10:00 AM\t9\t1\t1", 2));
  EXPECT_EQ(model.ShownPlace(2).depth, 1);
  EXPECT_EQ(model.ShownRow(2).subject, "Re: Plans");
  model.Publish();
  EXPECT_FALSE(model.Threaded());
  EXPECT_EQ(model.ShownPlace(0).depth, 0);
}

// Threads compare a UTF-8 forum's subjects by that forum's encoding, told by the host.
TEST(TopicModel, ThreadsUtf8SubjectsByTheirForumsEncoding) {
  TopicModel model;
  model.SetForumEncodings({{3, ForumEncoding::kUtf8}});
  std::string bytes =
      "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
      "Re: \xD0\x9F\xD0\x9B\xD0\x90\xD0\x9D\tCid\tMay 03, 2004 10:00 AM\t1\t1\t1\n";
  model.SetForumIndex(3, bytes);
  model.ShowThreads(nullptr, false, -1);
  EXPECT_EQ(model.ShownPlace(1).depth, 1);
}

// Favourites sort by their subjects, the mark of a UTF-8 favourite left out.
TEST(TopicModel, FavoritesSortBySubjectWithoutTheUtf8Mark) {
  TopicModel model;
  RecordingView view(&model);
  model.SetView(&view);
  std::string bytes =
      "\xEF\xBB\xBFZebra\tA\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
      "Mango\tB\tMay 01, 2004 10:00 AM\t1\t1\t1\n"
      "\xEF\xBB\xBF\xD0\xAF\tC\tMay 01, 2004 10:00 AM\t2\t1\t1\n"
      "apple\tD\tMay 01, 2004 10:00 AM\t3\t1\t1\n";
  model.SetForumIndex(kFavoritesForum, bytes);
  model.Sort(SortColumn::Topic, true, -1);
  EXPECT_EQ(view.ShownSubjects(),
            (std::vector<std::string_view>{"apple", "Mango", "\xEF\xBB\xBFZebra",
                                           "\xEF\xBB\xBF\xD0\xAF"}));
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

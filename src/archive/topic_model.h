// The topics the main window lists: the rows of one forum's index, or a search's results.
// Each row is kept as the text the topic list draws (an index line, TAB, the forum number: the
// list control's row format) and, beside it, where its fields lie, found once when the row
// comes in; the forum number is kept as a number. The model owns the rows and is the one place
// that tells the list about them: after every change that moves the rows or changes their
// count, its view gets the new address and last index (the list's VLM_SETDATA).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

enum class SortColumn { Topic, Name, Date, Forum };

// Where the rows are shown. ROWS[0..LAST] are the rows (LAST is -1 when there are none). While
// a search appends, LAST is the count last published, and rows after it may already exist;
// otherwise ROWS[LAST + 1] exists and is empty.
class TopicView {
 public:
  virtual ~TopicView() = default;
  virtual void ShowRows(const std::string* rows, int32_t last) = 0;
};

// The fields of one row, typed. Views point into the model's row and live as long as it does.
struct TopicFields {
  std::string_view subject;
  std::string_view author;
  std::string_view date;
  std::string_view number;  // the text of the message-number field, as the line gives it
  int64_t offset = 0;       // 1-based place of the text in the data file (0 when unreadable)
  int64_t length = 0;
  int forum = 0;
  std::string_view line;    // the index line, without the appended forum number
};

class TopicModel {
 public:
  explicit TopicModel(TopicView* view = nullptr);

  void SetView(TopicView* view);

  // Names the Forum column sorts by, indexed by forum number.
  void SetForumNames(const std::array<std::string, 16>& names) { forumNames_ = names; }

  // Replaces every row by the index lines of FORUM. A line keeps a CR before its LF, as the
  // index file holds it. Out of memory, the model is left empty.
  void SetForumRows(int forum, const std::vector<std::string_view>& lines);

  // Empties the model for a search's rows, while the view goes on showing the rows it has (kept
  // alive here) until the next Publish: a quick search then changes the list once, from the
  // old rows to the rows found, instead of emptying it first.
  void StartOver();

  // Adds one row at the end (a search found it). The view hears of it only when the rows
  // moved; Publish tells it the new count, or at most ATMOST rows of it (a search shows only
  // the rows that fit while it runs, so that the list grows no scroll bar meanwhile).
  void Append(int forum, std::string_view line);
  void Publish(int32_t atMost = INT32_MAX);

  // The number of rows the view was last told, and whether they are this model's rows (not
  // those StartOver left it).
  int32_t Published() const { return toldLast_ + 1; }
  bool ViewShowsTheseRows() const { return held_.empty(); }

  int32_t Count() const { return static_cast<int32_t>(fields_.size()); }
  int32_t Last() const { return Count() - 1; }
  bool Empty() const { return fields_.empty(); }
  bool Valid(int32_t row) const { return row >= 0 && row < Count(); }

  // Row I as the list draws it, and its fields; I must be Valid.
  const std::string& Text(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
  TopicFields Fields(int32_t i) const;

  // Sorts by COLUMN: keys compare byte by byte with a..z read as A..Z (no other letters
  // folded), a prefix before the longer key; rows with equal keys keep their order. Returns
  // where row SELECTED went (-1 when it was not a row).
  int32_t Sort(SortColumn column, bool ascending, int32_t selected);

  // The first row whose text is TEXT, or -1.
  int32_t Find(std::string_view text) const;

 private:
  struct Row {
    // Ends of fields 1..6 in the row text; fields past PRESENT are missing (empty).
    std::array<uint32_t, 6> ends{};
    uint32_t lineLength = 0;
    uint8_t present = 0;
    int forum = 0;
  };
  Row Measure(const std::string& text, size_t lineLength, int forum) const;
  std::string_view Field(int32_t i, int field) const;

  // Memory a sort works in, kept for the next one.
  struct KeySpan {
    uint64_t prefix;  // the first eight key bytes, the first as the highest
    uint32_t offset;
    uint32_t length;
  };
  struct SortScratch {
    std::string keys;
    std::vector<KeySpan> spans;
    std::vector<uint32_t> order;
    std::vector<char> placed;
  };

  TopicView* view_;
  std::vector<std::string> rows_{std::string()};  // the rows and an empty one after them
  std::vector<std::string> held_;  // what the view shows after StartOver, until it is told
  std::vector<Row> fields_;
  std::array<std::string, 16> forumNames_{};
  int32_t toldLast_ = -1;  // the last index the view was given
  SortScratch scratch_;
};

// Sort key of a date field: year, month number, day, AM/PM, hh:mm. A month name that is not
// one of the twelve English names (exact case) is used as it stands.
std::string DateSortKey(std::string_view date);

}  // namespace sorvane

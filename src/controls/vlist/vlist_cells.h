// What the topic list shows in its cells and where: the cells of a TAB-separated row, the
// reformatted date, the forum name by number and the four column edges. Portable.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/vlist/vlist_rows.h"

namespace sorvane {

// The cells of a row given with VLM_SETDATA: fields 1, 2 and 3 (TAB-separated) for the Topic,
// Name and Date columns, and field 7 read as a forum number (lenient decimal; -1 when it is no
// number). A row short of fields has empty cells and no forum.
VListRow TabSeparatedRow(std::string_view row);

// The rows of a host's array of TAB-separated rows (VLM_SETDATA), as a row source.
class TabSeparatedRows : public VListRowSource {
 public:
  void Set(const std::string* rows) { rows_ = rows; }
  VListRow RowAt(int index) const override { return TabSeparatedRow(rows_[index]); }

 private:
  const std::string* rows_ = nullptr;
};

// The Date column: "January 05, 2003 09:15 PM" shows as "Jan 05, -03 21:15". The pieces are
// cut at fixed places after the first blank, so other layouts come out shifted, never longer
// than the pieces themselves.
std::string TopicDateCell(std::string_view date);

// The Forum column: the name the host gave for FORUM; empty for a number without a name.
std::string_view ForumCell(int forum, const std::vector<std::string>& names);

// Where the parts of a Topic cell go in a tree: its marker's square (empty when the row has
// none) and where its text starts. An indent never takes more than half the cell.
struct TopicCellParts {
  int markLeft = 0, markTop = 0, markSize = 0;
  int textLeft = 0;
};
TopicCellParts LayoutTopicCell(const VListRow& row, int left, int right, int rowHeight);

// The Topic cell's text: a folded group's first row tells how many rows it hides, "(+12)"
// before its subject, where an ellipsis cannot hide it.
std::string TopicCellText(const VListRow& row);

// integer / divisor rounded to the nearest integer, halves to even (divisor > 0).
int RoundedQuotient(long long value, int divisor);

// The widest text the Date column shows for a date of the archive's format, by MEASURE (the
// pixel width of a text in the list's font): the widest of the twelve months with the widest
// digit in every place ("May 88, -88 88:88").
int WidestDateCellWidth(const std::function<int(std::string_view)>& measure);

// Left and right pixel edges of the four columns for a client width.
struct VListColumns {
  int topicLeft, topicRight;
  int nameLeft, nameRight;
  int dateLeft, dateRight;
  int forumLeft, forumRight;
};
// With DATEWIDTH 0 the columns take a half, a sixth, a sixth and a sixth of the width. With a
// DATEWIDTH the Date column is that wide (up to a third of the width), so that its widest text
// shows whole, and the others share the rest as before, three to one to one.
VListColumns LayoutVListColumns(int width, int dateWidth = 0);

}  // namespace sorvane

// What the topic list shows in its cells and where: TAB fields of a row, the reformatted date,
// the forum name by number and the four column edges. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// Field n (1-based) of a TAB-separated row; empty when the row has fewer fields or n < 1.
std::string_view RowField(std::string_view row, int n);

// The Date column: "January 05, 2003 09:15 PM" shows as "Jan 05, -03 21:15". The pieces are
// cut at fixed places after the first blank, so other layouts come out shifted, never longer
// than the pieces themselves.
std::string TopicDateCell(std::string_view date);

// The Forum column: the name the host gave for the field's lenient decimal value; empty for a
// number without a name.
std::string_view ForumCell(std::string_view field, const std::vector<std::string>& names);

// integer / divisor rounded to the nearest integer, halves to even (divisor > 0).
int RoundedQuotient(long long value, int divisor);

// Left and right pixel edges of the four columns for a client width.
struct VListColumns {
  int topicLeft, topicRight;
  int nameLeft, nameRight;
  int dateLeft, dateRight;
  int forumLeft, forumRight;
};
VListColumns LayoutVListColumns(int width);

}  // namespace sorvane

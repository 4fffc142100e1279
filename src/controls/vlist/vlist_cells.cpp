// Cell texts and column edges of the topic list.
#include "controls/vlist/vlist_cells.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "base/text_fields.h"

namespace sorvane {

namespace {

// Up to `count` characters of `text` from 1-based `start`; empty from position 0 or past the
// end, cut short at the end.
std::string_view Piece(std::string_view text, long long start, size_t count) {
  // Positions are 1-based, so a start of 0 or less yields nothing, while substr clips count at the
  // end. For example, Piece("Jan", 2, 5) is "an".
  if (start < 1 || static_cast<size_t>(start) > text.size()) return {};
  return text.substr(static_cast<size_t>(start - 1), count);
}

bool EndsWithPm(std::string_view text) {
  return text.size() >= 2 && text.substr(text.size() - 2) == "PM";
}

// Turns a 12-hour hour into a 24-hour one. With PM, hours 1 to 11 gain 12, so "09" becomes "21".
// Without PM, 12 becomes "00". Every other hour keeps its text, including a PM hour of 12.
std::string HourText(std::string_view hour, bool pm) {
  int value = LenientInt32(hour);
  if (pm) {
    if (value >= 1 && value <= 11) return PlainNumber(value + 12);
    return std::string(hour);
  }
  return value == 12 ? std::string("00") : std::string(hour);
}

}  // namespace

// SplitFields fills at most seven fields. A negative forum number becomes -1, which ForumCell
// shows as an empty cell.
VListRow TabSeparatedRow(std::string_view row) {
  constexpr size_t kFields = 7;
  std::string_view fields[kFields];
  const size_t count = SplitFields(row, '\t', fields, kFields);
  VListRow cells;
  cells.topic = fields[0];
  if (count > 1) cells.name = fields[1];
  if (count > 2) cells.date = fields[2];
  if (count > 6) {
    const int32_t forum = LenientInt32(fields[6]);
    cells.forum = forum < 0 ? -1 : forum;
  }
  return cells;
}

// s is the 1-based position of the first blank. For "January 05, 2003 09:15 PM", s is 8, and the
// pieces come out as " 05, ", "03 ", the hour "09" read as 21, and ":15". Without a blank, s is 0,
// the day piece is empty and the later pieces count from the start.
std::string TopicDateCell(std::string_view date) {
  size_t blank = date.find(' ');
  long long s = blank == std::string_view::npos ? 0 : static_cast<long long>(blank) + 1;
  std::string cell;
  cell.reserve(18);
  cell += Piece(date, 1, 3);
  cell += Piece(date, s, 5);
  cell += '-';
  cell += Piece(date, s + 7, 3);
  cell += HourText(Piece(date, s + 10, 2), EndsWithPm(date));
  cell += Piece(date, s + 12, 3);
  return cell;
}

// The returned view points into NAMES, so it is valid only while that vector is unchanged.
std::string_view ForumCell(int forum, const std::vector<std::string>& names) {
  if (forum < 0 || static_cast<size_t>(forum) >= names.size()) return {};
  return names[static_cast<size_t>(forum)];
}

// Division truncates toward zero, so a negative remainder is moved up into [0, divisor) and the
// quotient lowered by one. For example, -7/2 becomes q -4, r 1; being exactly half with an even q,
// it stays -4. 7/2 gives 4 and 5/2 gives 2.
int RoundedQuotient(long long value, int divisor) {
  long long q = value / divisor;
  long long r = value % divisor;
  if (r < 0) {
    r += divisor;
    --q;
  }
  if (2 * r > divisor || (2 * r == divisor && (q & 1))) ++q;
  return static_cast<int>(q);
}

// Each candidate is compared with the widest so far, so ties keep the earlier month or the lower
// digit. The digit fills all eight places of TopicDateCell's layout.
int WidestDateCellWidth(const std::function<int(std::string_view)>& measure) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* month = kMonths[0];
  for (const char* m : kMonths)
    if (measure(m) > measure(month)) month = m;
  char digit = '0';
  for (char d = '1'; d <= '9'; ++d)
    if (measure(std::string_view(&d, 1)) > measure(std::string_view(&digit, 1))) digit = d;
  const std::string dd(2, digit);
  return measure(std::string(month) + " " + dd + ", -" + dd + " " + dd + ":" + dd);
}


// For a row height of 16, size is 11 and step is 13. In a 200-pixel cell, room is 87, so the
// indent is capped at 6 steps (78 pixels).
TopicCellParts LayoutTopicCell(const VListRow& row, int left, int right, int rowHeight) {
  TopicCellParts p;
  p.textLeft = left;
  if (row.fold == VListRow::Fold::None) return p;
  // A square of about two thirds of a row, odd so that its sign sits in the middle, and an
  // indent step of the same width.
  const int size = std::max(5, (rowHeight * 2 / 3) | 1);
  const int step = size + 2;
  const int room = std::max(0, (right - left) / 2 - step);
  const int indent = std::clamp(row.indent, 0, room / step) * step;
  // Rows of any other fold value are indented but get no marker square.
  if (row.fold == VListRow::Fold::Open || row.fold == VListRow::Fold::Folded) {
    p.markLeft = left + indent;
    p.markTop = std::max(0, (rowHeight - size) / 2);
    p.markSize = size;
  }
  p.textLeft = left + indent + step + 2;
  return p;
}

std::string TopicCellText(const VListRow& row) {
  // Only a folded row that hides rows gets the prefix: hidden 12 shows as "(+12) " before the
  // topic.
  if (row.fold != VListRow::Fold::Folded || row.hidden <= 0) return std::string(row.topic);
  return "(+" + PlainNumber(row.hidden) + ") " + std::string(row.topic);
}

// Neighbouring columns are 4 pixels apart. With width 600 and no date width, the edges are 2..300,
// 304..400, 404..500 and 504..600. With date width 120, rest is 476, giving 2..286, 290..381,
// 385..505 and 509..600.
VListColumns LayoutVListColumns(int width, int dateWidth) {
  VListColumns c;
  c.topicLeft = 2;
  if (dateWidth <= 0) {
    c.topicRight = RoundedQuotient(width, 2);
    c.nameLeft = c.topicRight + 4;
    c.nameRight = RoundedQuotient(4LL * width, 6);
    c.dateLeft = c.nameRight + 4;
    c.dateRight = RoundedQuotient(5LL * width, 6);
  } else {
    // The Date column and the gap before it; the rest as the fifths the others had of it.
    const long long date = std::min(dateWidth, std::max(width / 3 - 4, 0));
    const long long rest = std::max<long long>(width - date - 4, 0);
    c.topicRight = RoundedQuotient(3 * rest, 5);
    c.nameLeft = c.topicRight + 4;
    c.nameRight = RoundedQuotient(4 * rest, 5);
    c.dateLeft = c.nameRight + 4;
    c.dateRight = c.dateLeft + static_cast<int>(date);
  }
  c.forumLeft = c.dateRight + 4;
  c.forumRight = width;
  return c;
}

}  // namespace sorvane

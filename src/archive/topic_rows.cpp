// Topic rows from index bytes, their sort keys and their sorting.
#include "archive/topic_rows.h"

#include <algorithm>
#include <numeric>

#include "base/dates.h"
#include "base/decimal_text.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"

namespace sorvane {

namespace {

// BASIC-style MID: up to COUNT characters from 0-based START; "" when START is out of range.
std::string_view Mid(std::string_view s, long start, size_t count) {
  // A negative START, or one at or past the end, gives an empty view; otherwise substr clamps
  // COUNT to what remains, so Mid("abc", 1, 5) is "bc".
  if (start < 0 || static_cast<size_t>(start) >= s.size()) return {};
  return s.substr(static_cast<size_t>(start), count);
}

// Only a..z fold; accented bytes such as 0xE9 are compared as they stand.
unsigned char FoldAsciiLower(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Negative, zero or positive as A sorts before, with or after B.
int CompareKeys(const std::string& a, const std::string& b) {
  // Bytes are compared up to the shorter key; when one key is a prefix of the other, the shorter
  // sorts first ("AB" before "ABC").
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = FoldAsciiLower(static_cast<unsigned char>(a[i]));
    unsigned char y = FoldAsciiLower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

int32_t IndexBytesToRows(std::string_view bytes, int forum, std::vector<std::string>& rows) {
  const size_t lineFeeds = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  // With no LF at all, ROWS keeps its old contents and 0 comes back.
  if (lineFeeds == 0) return 0;
  const std::string suffix = kFieldSeparator + PlainNumber(forum);
  std::vector<std::string> fresh;
  // One more than the lines, for the empty element pushed after them.
  fresh.reserve(lineFeeds + 1);
  size_t start = 0;
  // The loop stops at the last LF, so any bytes after it never become a row.
  for (size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
    std::string row;
    row.reserve(lf - start + suffix.size());
    row.append(bytes.data() + start, lf - start);
    row += suffix;
    fresh.push_back(std::move(row));
    start = lf + 1;
  }
  // Three LFs give rows 0..2, an empty element at 3, and a return of 2.
  fresh.emplace_back();
  // ROWS changes only once every row is built; its old contents go away with FRESH.
  rows.swap(fresh);
  return static_cast<int32_t>(lineFeeds) - 1;
}

std::string DateSortKey(std::string_view d) {
  const size_t blank = d.find(' ');
  // Without a blank, P is -1, and the offsets below become year at 4, day at 0 and hh:mm at 9.
  const long p = blank == std::string_view::npos ? -1 : static_cast<long>(blank);
  std::string month(p < 0 ? std::string_view() : d.substr(0, static_cast<size_t>(p)));
  // When MonthNumber gives 0, the name itself stays in the key.
  if (const int m = MonthNumber(month)) month = (m < 10 ? "0" : "") + std::to_string(m);
  std::string key;
  // For "January 05, 2003 12:34 PM", P is 7, and the key becomes "2003", "01", "05", "PM",
  // "12:34".
  key += Mid(d, p + 5, 4);   // year
  key += month;
  key += Mid(d, p + 1, 2);   // day
  // A date under two bytes long is taken whole.
  key += d.size() >= 2 ? d.substr(d.size() - 2) : d;  // AM or PM
  key += Mid(d, p + 10, 5);  // hh:mm
  return key;
}

std::string SortKeyOf(std::string_view row, SortColumn column) {
  switch (column) {
    case SortColumn::Topic:
      return std::string(TabField(row, kFieldSubject));
    case SortColumn::Name:
      return std::string(TabField(row, kFieldAuthor));
    case SortColumn::Date:
      return DateSortKey(TabField(row, kFieldDate));
    case SortColumn::Forum:
      // The Forum column sorts by the forum's name, not by its number.
      return ForumName(LenientInt32(TabField(row, kFieldForum)));
  }
  return {};
}

void SortTopicRows(std::vector<std::string>& rows, int32_t last, SortColumn column,
                   bool ascending) {
  // With fewer than two rows, nothing is sorted.
  if (last < 1 || rows.empty()) return;
  // Clamped to the vector, so rows after LAST, such as the trailing empty element, stay where they
  // are.
  const size_t count = std::min(static_cast<size_t>(last) + 1, rows.size());
  std::vector<std::string> keys(count);
  // Each key is made once per row, not once per comparison.
  for (size_t i = 0; i < count; ++i) keys[i] = SortKeyOf(rows[i], column);
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, and descending tests c > 0 rather than reversing, so rows with equal keys keep their
  // first order either way.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int c = CompareKeys(keys[a], keys[b]);
    return ascending ? c < 0 : c > 0;
  });
  // The rows go through a second vector, since moving them in place by ORDER would overwrite rows
  // not yet moved.
  std::vector<std::string> sorted(count);
  for (size_t i = 0; i < count; ++i) sorted[i] = std::move(rows[order[i]]);
  std::move(sorted.begin(), sorted.end(), rows.begin());
}

int32_t FindTopicRow(const std::vector<std::string>& rows, int32_t last, std::string_view row) {
  // END is clamped to the last element; a negative LAST or an empty vector skips the loop.
  const int32_t end = std::min<int32_t>(last, static_cast<int32_t>(rows.size()) - 1);
  for (int32_t i = 0; i <= end; ++i)
    if (rows[static_cast<size_t>(i)] == row) return i;
  return -1;
}

}  // namespace sorvane

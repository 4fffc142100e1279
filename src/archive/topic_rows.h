// Topic rows: index lines with their forum number appended as a seventh field, made from an
// index file's bytes, and sorted by one of the four columns of the topic list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// Replaces ROWS by the lines of an index file (each followed by TAB and the forum number) and
// one empty element after them; returns the index of the last row. Bytes after the last LF
// are ignored. Without any LF, ROWS is left as it is and 0 is returned, as for one line.
int32_t IndexBytesToRows(std::string_view bytes, int forum, std::vector<std::string>& rows);

// Sort key of a date field: year, month number, day, AM/PM, hh:mm. A month name that is not
// one of the twelve English names (exact case) is used as it stands.
std::string DateSortKey(std::string_view date);

enum class SortColumn { Topic, Name, Date, Forum };

// The key a row is sorted by in COLUMN.
std::string SortKeyOf(std::string_view row, SortColumn column);

// Sorts rows 0..LAST by COLUMN. Keys compare byte by byte with a..z read as A..Z (no other
// letters folded), a prefix before the longer key; rows with equal keys keep their order.
void SortTopicRows(std::vector<std::string>& rows, int32_t last, SortColumn column,
                   bool ascending);

// Index of the first of rows 0..LAST equal to ROW, or -1.
int32_t FindTopicRow(const std::vector<std::string>& rows, int32_t last, std::string_view row);

}  // namespace sorvane

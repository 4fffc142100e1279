// The topic index line: six TAB-separated fields (subject, author, date, message number,
// 1-based offset into the data file, length), read and written here only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

constexpr char kFieldSeparator = '\t';

// Field numbers of an index line; a topic row adds the forum number as field 7.
enum TopicField : int {
  kFieldSubject = 1,
  kFieldAuthor = 2,
  kFieldDate = 3,
  kFieldNumber = 4,
  kFieldOffset = 5,
  kFieldLength = 6,
  kFieldForum = 7,
};

struct IndexEntry {
  std::string subject;
  std::string author;
  std::string date;
  int64_t number = 0;
  int64_t offset = 1;  // 1-based
  int64_t length = 0;
};

// The six fields joined by TAB, numbers in plain decimal; no line end. A TAB, CR or LF inside
// a text field becomes a blank.
std::string FormatIndexLine(const IndexEntry& entry);

// Field n (1-based) of a TAB-separated line; "" when the line has fewer fields.
std::string_view TabField(std::string_view line, int n);

}  // namespace sorvane

// Reading and writing topic index lines.
#include "archive/index_line.h"

#include "base/decimal_text.h"

namespace sorvane {

namespace {

// A TAB, CR or LF inside a text field would split the line: each becomes a blank.
void AppendTextField(std::string& line, std::string_view text) {
  for (char c : text) line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  line += kFieldSeparator;
}

}  // namespace

std::string FormatIndexLine(const IndexEntry& e) {
  std::string line;
  line.reserve(e.subject.size() + e.author.size() + e.date.size() + 40);
  AppendTextField(line, e.subject);
  AppendTextField(line, e.author);
  AppendTextField(line, e.date);
  line += PlainNumber(e.number);
  line += kFieldSeparator;
  line += PlainNumber(e.offset);
  line += kFieldSeparator;
  line += PlainNumber(e.length);
  return line;
}

std::string_view TabField(std::string_view line, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    size_t tab = line.find(kFieldSeparator, start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  size_t end = line.find(kFieldSeparator, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace sorvane

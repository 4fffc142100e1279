// Reading and writing topic index lines.
#include "archive/index_line.h"

#include "base/decimal_text.h"

namespace sorvane {

std::string FormatIndexLine(const IndexEntry& e) {
  std::string line;
  line.reserve(e.subject.size() + e.author.size() + e.date.size() + 40);
  line += e.subject;
  line += kFieldSeparator;
  line += e.author;
  line += kFieldSeparator;
  line += e.date;
  line += kFieldSeparator;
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

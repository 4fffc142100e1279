// The stretch of a message a field search looked at.
#include "search/message_hits.h"

#include "archive/message_header.h"
#include "search/query_match.h"

namespace sorvane {

namespace {

// Line N (1-based) of TEXT without its line end, as a stretch; empty at the end of the text
// when there are fewer lines.
TextStretch LineStretch(std::string_view text, int n) {
  size_t start = 0;
  for (int line = 1; line < n; ++line) {
    const size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) return TextStretch{text.size(), text.size()};
    start = lf + 1;
  }
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  if (end > start && text[end - 1] == '\r') --end;
  return TextStretch{start, end};
}

}  // namespace

TextStretch MessageFieldStretch(std::string_view text, int32_t field) {
  if (field != kFieldSubjectOnly && field != kFieldAuthorOnly) return TextStretch{0, text.size()};
  TextStretch line = LineStretch(text, field == kFieldSubjectOnly ? 3 : 4);
  if (line.end - line.begin <= kHeaderLabelWidth) return TextStretch{line.begin, line.begin};
  line.begin += kHeaderLabelWidth;
  if (field == kFieldAuthorOnly) {
    const size_t comma = text.substr(line.begin, line.end - line.begin).find(',');
    if (comma != std::string_view::npos) line.end = line.begin + comma;
  }
  return line;
}

}  // namespace sorvane

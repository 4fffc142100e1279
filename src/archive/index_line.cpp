// Reading and writing topic index lines.
#include "archive/index_line.h"

#include "base/decimal_text.h"
#include "base/text_fields.h"

namespace sorvane {

namespace {

constexpr size_t kIndexFields = 6;

// A TAB, CR or LF inside a text field would split the line: each becomes a blank.
void AppendTextField(std::string& line, std::string_view text) {
  for (char c : text) line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  line += kFieldSeparator;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t IndexNumber(std::string_view field) {
  // The plain digits every index holds are read here; anything else (a sign, blanks, a
  // fraction, an exponent, more digits than certainly fit) goes the lenient way.
  constexpr size_t kMostPlainDigits = 18;
  size_t i = 0;
  int64_t value = 0;
  while (i < field.size() && i < kMostPlainDigits && IsDigit(field[i]))
    value = value * 10 + (field[i++] - '0');
  const bool plain = i > 0 && (i == field.size() || (!IsDigit(field[i]) && field[i] != '.' &&
                                                     field[i] != 'e' && field[i] != 'E'));
  return plain ? value : LenientInt64(field);
}

IndexEntry ParseIndexLine(std::string_view line, int forum) {
  std::string_view fields[kIndexFields];
  const size_t count = SplitFields(line, kFieldSeparator, fields, kIndexFields);
  IndexEntry e;
  e.forum = forum;
  e.subject = fields[0];
  if (count > 1) e.author = fields[1];
  if (count > 2) e.date = fields[2];
  if (count > 3) e.number = IndexNumber(fields[3]);
  if (count > 4) e.offset = IndexNumber(fields[4]);
  if (count > 5) e.length = IndexNumber(fields[5]);
  return e;
}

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

}  // namespace sorvane

// Reading and writing the header lines of a message text.
#include "archive/message_header.h"

namespace sorvane {

namespace {

// Line n (1-based) of an LF-separated text; "" past the end.
std::string_view LineOf(std::string_view text, int n) {
  size_t start = 0;
  for (int line = 1; line < n; ++line) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) return {};
    start = lf + 1;
  }
  size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string AfterLabel(std::string_view line) {
  if (line.size() < kHeaderLabelWidth) return {};
  return std::string(line.substr(kHeaderLabelWidth));
}

}  // namespace

MessageHeader ReadMessageHeader(std::string_view text) {
  MessageHeader header;
  header.subject = AfterLabel(LineOf(text, 3));
  header.author = AfterLabel(LineOf(text, 4));
  // A name holding a comma is written in quotes ("\"Doe, Jane\", jane@example.org").
  size_t close = header.author.size() > 1 && header.author[0] == '"' ? header.author.find('"', 1)
                                                                      : std::string::npos;
  if (close != std::string::npos) {
    header.author = header.author.substr(1, close - 1);
  } else {
    size_t comma = header.author.find(',');
    if (comma != std::string::npos) header.author.erase(comma);
  }
  header.date = AfterLabel(LineOf(text, 5));
  return header;
}

std::string FormatHeaderLine(std::string_view label, std::string_view value) {
  std::string line(label);
  if (line.size() < kHeaderLabelWidth) line.append(kHeaderLabelWidth - line.size(), ' ');
  line += value;
  return line;
}

}  // namespace sorvane

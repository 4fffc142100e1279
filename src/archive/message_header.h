// The header at the start of every message text: its lines 3, 4 and 5 carry the subject, the
// author and the date, each after a label of 9 characters ("Subject: ", "From:    ").
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

constexpr size_t kHeaderLabelWidth = 9;

struct MessageHeader {
  std::string subject;
  std::string author;
  std::string date;
};

// Takes subject, author and date from lines 3 to 5 of a text with LF line ends. The author
// is cut before its first comma (a name followed by an address keeps the name), or is the
// text between its quotes when it starts with one (a name holding a comma); a line shorter
// than the label gives an empty field.
MessageHeader ReadMessageHeader(std::string_view text);

// One header line: the label padded with blanks to the label width, then the value.
std::string FormatHeaderLine(std::string_view label, std::string_view value);

}  // namespace sorvane

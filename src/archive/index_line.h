// The topic index line: six TAB-separated fields (subject, author, date, message number,
// 1-based offset into the data file, length). This is the one place that reads and writes it:
// everything that lists, shows, searches, indexes or bookmarks a topic works on the typed
// entry a line is read into here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

constexpr char kFieldSeparator = '\t';

// One line of a topic index, typed. The texts are views: into the line that was read, or into
// whatever strings the writer holds.
struct IndexEntry {
  std::string_view subject;
  std::string_view author;
  std::string_view date;
  int64_t number = 0;
  int64_t offset = 0;  // 1-based place of the message text in the data file
  int64_t length = 0;  // bytes of the message text
  int forum = 0;       // the forum whose index holds the line (search results span forums)
};

// The entry of LINE (without its LF; a CR before the LF stays part of the last field present)
// in FORUM. A line short of fields reads the missing texts as empty and the missing numbers as
// 0 (so a line without its offset or length has no message); fields after the sixth are
// ignored. Numbers are read leniently, in 64 bits: leading blanks skipped, reading stops at
// the first character that cannot continue the number (a trailing CR), a fraction rounds to
// the nearest integer (halves to even), nothing readable gives 0.
IndexEntry ParseIndexLine(std::string_view line, int forum = 0);

// The lenient 64-bit number of one field, as ParseIndexLine reads it.
int64_t IndexNumber(std::string_view field);

// The six fields joined by TAB, numbers in plain decimal; no line end. A TAB, CR or LF inside
// a text field becomes a blank.
std::string FormatIndexLine(const IndexEntry& entry);

}  // namespace sorvane

// Reading a forum's topic index file: one line per message, each ended by LF. A CR before the
// LF stays part of the line (the Favorites forum writes CR LF), and bytes after the last LF are
// no line (an index cut short while it was written).
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

enum class IndexRead { Missing, Unreadable, Read };

// Reads the whole index file at PATH into BYTES. Missing: there is no such file; Unreadable:
// it exists but could not be read whole (locked, or too large for memory).
IndexRead ReadIndexFile(const std::string& path, std::string* bytes);

// Calls VISIT(line) for each line of index BYTES as the lister takes them (below), in order.
template <typename Visit>
void ForEachIndexLine(std::string_view bytes, bool lastLineWithoutEnd, Visit&& visit) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (!lf) break;
    const char* stop = static_cast<const char*>(lf);
    visit(std::string_view(p, static_cast<size_t>(stop - p)));
    p = stop + 1;
  }
  if (lastLineWithoutEnd && p < end) visit(std::string_view(p, static_cast<size_t>(end - p)));
}

// How many lines ForEachIndexLine visits.
size_t CountIndexLines(std::string_view bytes, bool lastLineWithoutEnd = false);

// The lines of index BYTES as the lister takes them. The Favorites forum, which the program
// writes itself, also lists a last line without its LF (LASTLINEWITHOUTEND): its favourites
// are numbered by line, and the next one added ends that line first.
std::vector<std::string_view> IndexFileLines(std::string_view bytes,
                                             bool lastLineWithoutEnd = false);

// The same into LINES, whose memory is kept (a search splits one index after another).
void IndexFileLines(std::string_view bytes, std::vector<std::string_view>& lines,
                    bool lastLineWithoutEnd = false);

}  // namespace sorvane

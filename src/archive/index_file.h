// Reading a forum's topic index file: one line per message, each ended by LF. A CR before the
// LF stays part of the line (the Favorites forum writes CR LF), and bytes after the last LF are
// no line (an index cut short while it was written).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

enum class IndexRead { Missing, Unreadable, Read };

// Reads the whole index file at PATH into BYTES. Missing: there is no such file; Unreadable:
// it exists but could not be read whole (locked, or too large for memory).
IndexRead ReadIndexFile(const std::string& path, std::string* bytes);

// The lines of index BYTES as the lister takes them. The Favorites forum, which the program
// writes itself, also lists a last line without its LF (LASTLINEWITHOUTEND): its favourites
// are numbered by line, and the next one added ends that line first.
std::vector<std::string_view> IndexFileLines(std::string_view bytes,
                                             bool lastLineWithoutEnd = false);

// The same into LINES, whose memory is kept (a search splits one index after another).
void IndexFileLines(std::string_view bytes, std::vector<std::string_view>& lines,
                    bool lastLineWithoutEnd = false);

}  // namespace sorvane

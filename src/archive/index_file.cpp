// Reading index files.
#include "archive/index_file.h"

#include "base/file.h"

namespace sorvane {

// BYTES is cleared first. Failing to open a file that exists gives Unreadable, not Missing.
IndexRead ReadIndexFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return FileExists(path) ? IndexRead::Unreadable : IndexRead::Missing;
  return file.ReadAll(bytes) ? IndexRead::Read : IndexRead::Unreadable;
}

// Counts with the same visitor walk that IndexFileLines uses, so the count and the split always
// agree.
size_t CountIndexLines(std::string_view bytes, bool lastLineWithoutEnd) {
  size_t count = 0;
  ForEachIndexLine(bytes, lastLineWithoutEnd, [&count](std::string_view) { ++count; });
  return count;
}

std::vector<std::string_view> IndexFileLines(std::string_view bytes, bool lastLineWithoutEnd) {
  std::vector<std::string_view> lines;
  IndexFileLines(bytes, lines, lastLineWithoutEnd);
  return lines;
}

void IndexFileLines(std::string_view bytes, std::vector<std::string_view>& lines,
                    bool lastLineWithoutEnd) {
  lines.clear();
  // Reserving the exact count means the push_backs below never reallocate. The views point into
  // BYTES, which must outlive LINES.
  lines.reserve(CountIndexLines(bytes, lastLineWithoutEnd));
  ForEachIndexLine(bytes, lastLineWithoutEnd, [&lines](std::string_view l) { lines.push_back(l); });
}

}  // namespace sorvane

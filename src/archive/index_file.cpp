// Reading index files.
#include "archive/index_file.h"

#include <algorithm>

#include "base/file.h"

namespace sorvane {

IndexRead ReadIndexFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return FileExists(path) ? IndexRead::Unreadable : IndexRead::Missing;
  return file.ReadAll(bytes) ? IndexRead::Read : IndexRead::Unreadable;
}

std::vector<std::string_view> IndexFileLines(std::string_view bytes, bool lastLineWithoutEnd) {
  std::vector<std::string_view> lines;
  IndexFileLines(bytes, lines, lastLineWithoutEnd);
  return lines;
}

void IndexFileLines(std::string_view bytes, std::vector<std::string_view>& lines,
                    bool lastLineWithoutEnd) {
  lines.clear();
  lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  size_t start = 0;
  for (size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
    lines.push_back(bytes.substr(start, lf - start));
    start = lf + 1;
  }
  if (lastLineWithoutEnd && start < bytes.size()) lines.push_back(bytes.substr(start));
}

}  // namespace sorvane

// Editing the Favorites forum's index and data as byte strings.
#include "archive/favorites_files.h"

#include <algorithm>
#include <vector>

#include "base/decimal_text.h"
#include "archive/index_line.h"

namespace sorvane {

namespace {

int64_t FieldNumber(std::string_view line, int field) {
  return LenientInt64(TabField(line, field));
}

// Lines of TEXT split at CR LF.
std::vector<std::string_view> SplitAtCrLf(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace

std::string FavoriteText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string FavoriteIndexLine(const MessageHeader& header, int64_t number, int64_t offset,
                              int64_t length) {
  IndexEntry entry{header.subject, header.author, header.date, number, offset, length};
  return FormatIndexLine(entry) + "\r\n";
}

int64_t CountLineFeeds(std::string_view bytes) {
  return static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

FavoritesRewrite RemoveFavorite(std::string_view index, std::string_view data, int64_t number) {
  FavoritesRewrite out;
  while (!index.empty() && (index.back() == '\r' || index.back() == '\n'))
    index.remove_suffix(1);
  if (CountLineFeeds(index) + 1 == 1) {
    out.removeFiles = true;
    return out;
  }

  std::vector<std::string_view> lines = SplitAtCrLf(index);
  if (number >= 0 && static_cast<uint64_t>(number) < lines.size())
    lines[static_cast<size_t>(number)] = std::string_view();

  int64_t k = 0;
  int64_t position = 1;  // 1-based place of the next text
  int64_t previousLength = 0;
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    position += previousLength;
    const int64_t offset = FieldNumber(line, kFieldOffset);
    const int64_t length = FieldNumber(line, kFieldLength);
    // Only bytes that exist are copied; the rewritten line records what was copied, so index
    // and data agree again even after the index was damaged.
    std::string_view text;
    if (offset >= 1 && offset <= static_cast<int64_t>(data.size()) && length > 0)
      text = data.substr(static_cast<size_t>(offset - 1), static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(data.size()))));
    const int64_t copied = static_cast<int64_t>(text.size());
    previousLength = copied;
    out.index += TabField(line, kFieldSubject);
    out.index += kFieldSeparator;
    out.index += TabField(line, kFieldAuthor);
    out.index += kFieldSeparator;
    out.index += TabField(line, kFieldDate);
    out.index += kFieldSeparator + PlainNumber(k) + kFieldSeparator + PlainNumber(position) +
                 kFieldSeparator + PlainNumber(copied) + "\r\n";
    out.data += text;
    ++k;
  }
  return out;
}

}  // namespace sorvane

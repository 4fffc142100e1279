// Editing and saving the Favorites forum's index and data.
#include "archive/favorites_files.h"

#include <algorithm>

#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "base/decimal_text.h"
#include "base/file.h"

namespace sorvane {

namespace {

// Three outcomes of a whole-file read, so that a caller can tell an absent file, which means no
// favourites, from one that exists but cannot be read.
enum class Read { Missing, Unreadable, Read };

// BYTES is cleared first, so a missing file leaves it empty. A file that fails to open counts as
// Unreadable only when it still exists, so a locked file is never taken for an absent one.
Read ReadFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return FileExists(path) ? Read::Unreadable : Read::Missing;
  return file.ReadAll(bytes) ? Read::Read : Read::Unreadable;
}

// The flush must succeed as well, so that a caller making two appends in order (text, then index
// line) learns of a failure of the first before it starts the second.
bool Append(const std::string& path, std::string_view bytes) {
  File file = File::OpenForAppending(path);
  return file.IsOpen() && file.WriteAll(bytes) && file.Flush();
}

// Writes only to PATH's temporary name; PATH itself changes only when ReplaceBoth renames the
// temporary over it.
bool WriteTemporary(const std::string& path, const std::string& bytes) {
  File file = File::CreateForWriting(TemporaryNameFor(path));
  return file.IsOpen() && file.WriteAll(bytes) && file.Flush();
}

// Both new files are on the disk before either replaces an old one; the data goes first, so
// that the moment between the two renames is the only one where they disagree.
bool ReplaceBoth(const FavoritesFiles& files, const FavoritesRewrite& rewrite) {
  // The && stops at the first failure: if the data's temporary fails, the index's is never written
  // and no rename is tried.
  bool ok = WriteTemporary(files.data, rewrite.data) && WriteTemporary(files.index, rewrite.index);
  ok = ok && RenameReplacing(TemporaryNameFor(files.data), files.data) &&
       RenameReplacing(TemporaryNameFor(files.index), files.index);
  // Both removals run on every path: after successful renames there is nothing left to remove, and
  // after a failure they clear what was written. Their results do not change OK.
  RemoveFile(TemporaryNameFor(files.data));
  RemoveFile(TemporaryNameFor(files.index));
  return ok;
}

}  // namespace

// Every CR byte is dropped, whether or not an LF follows it, so "a\r\nb\r" becomes "a\nb". The
// result is never longer than TEXT, hence the reserve.
std::string FavoriteText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Sizeof counts the mark's terminating NUL, hence the -1. Substr clamps, so a field shorter than
// the mark simply reads as Windows-1252.
ForumEncoding FavoriteEncoding(std::string_view subjectField) {
  return subjectField.substr(0, sizeof kUtf8FavoriteMark - 1) == kUtf8FavoriteMark
             ? ForumEncoding::kUtf8
             : ForumEncoding::kWindows1252;
}

std::string_view FavoriteSubject(std::string_view subjectField) {
  if (FavoriteEncoding(subjectField) == ForumEncoding::kUtf8)
    subjectField.remove_prefix(sizeof kUtf8FavoriteMark - 1);
  return subjectField;
}

ForumEncoding RowEncoding(const IndexEntry& entry, ForumEncoding forumEncoding) {
  return entry.forum == kFavoritesForum ? FavoriteEncoding(entry.subject) : forumEncoding;
}

// The brace order must follow IndexEntry's fields. OFFSET is 1-based: AddFavoriteTo passes the
// data size plus one.
std::string FavoriteIndexLine(const MessageHeader& header, int64_t number, int64_t offset,
                              int64_t length) {
  IndexEntry entry{header.subject, header.author, header.date, number, offset, length};
  return FormatIndexLine(entry) + "\r\n";
}

// Splits at each LF and drops one CR before it. A final LF starts no further line, so "a\r\nb\n"
// and "a\nb" both give {"a", "b"}. An empty line between two LFs is kept as an empty view, so
// favourites stay numbered by line.
std::vector<std::string_view> FavoriteLines(std::string_view index) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < index.size()) {
    size_t lf = index.find('\n', start);
    const size_t end = lf == std::string_view::npos ? index.size() : lf;
    std::string_view line = index.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without an LF, END is the size, so START passes it and the loop ends.
    start = end + 1;
  }
  return lines;
}

FavoritesRewrite RemoveFavorite(std::string_view index, std::string_view data, int64_t number) {
  FavoritesRewrite out;
  std::vector<std::string_view> lines = FavoriteLines(index);
  // A number out of range, or a line that is already empty, leaves the default outcome NotFound
  // and both strings empty.
  if (number < 0 || static_cast<uint64_t>(number) >= lines.size() ||
      lines[static_cast<size_t>(number)].empty())
    return out;  // NotFound
  // Blanking the chosen line lets the loop skip it together with any empty lines already in the
  // index.
  lines[static_cast<size_t>(number)] = std::string_view();

  int64_t k = 0;
  // Example: favourites at offset 1 (length 10) and offset 11 (length 5), with the first deleted.
  // The second is rewritten as number 0, position 1, length 5.
  int64_t position = 1;  // 1-based place of the next text
  const int64_t dataSize = static_cast<int64_t>(data.size());
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    const IndexEntry entry = ParseIndexLine(line, kFavoritesForum);
    const int64_t offset = entry.offset;
    const int64_t length = entry.length;
    // Only bytes that exist are copied; the rewritten line records what was copied, so index
    // and data agree again even after the index was damaged.
    std::string_view text;
    // Offset 1 is data[0]. The length is clamped to the bytes left, so offset 8 with length 10 in
    // 10 bytes of data copies 3. Anything out of range copies nothing, and the line is kept with
    // length 0.
    if (offset >= 1 && offset <= dataSize && length > 0)
      text = data.substr(static_cast<size_t>(offset - 1),
                         static_cast<size_t>(std::min(length, dataSize - (offset - 1))));
    const int64_t copied = static_cast<int64_t>(text.size());
    // The subject field is copied as read, so a UTF-8 mark at its start survives the rewrite.
    out.index += entry.subject;
    out.index += kFieldSeparator;
    out.index += entry.author;
    out.index += kFieldSeparator;
    out.index += entry.date;
    out.index += kFieldSeparator + PlainNumber(k) + kFieldSeparator + PlainNumber(position) +
                 kFieldSeparator + PlainNumber(copied) + "\r\n";
    out.data += text;
    position += copied;
    ++k;
  }
  // When no line was kept, both files are deleted rather than written empty.
  out.outcome = k == 0 ? FavoritesRewrite::Outcome::RemoveFiles
                       : FavoritesRewrite::Outcome::Rewritten;
  if (k == 0) {
    out.index.clear();
    out.data.clear();
  }
  return out;
}

FavoritesResult AddFavoriteTo(const FavoritesFiles& files, std::string_view text,
                              int64_t* number, ForumEncoding encoding) {
  std::string index;
  // A missing index reads as empty, so the first favourite gets number 0.
  if (ReadFile(files.index, &index) == Read::Unreadable) return FavoritesResult::Unreadable;
  // FavoriteLines also counts an unterminated last line: "a\r\nb" gives 2, and the new line,
  // number 2, follows once "b" has been ended.
  const int64_t n = static_cast<int64_t>(FavoriteLines(index).size());
  // A negative size, as for a missing data file, is taken as 0, so the first text starts at offset
  // 1.
  const int64_t dataSize = std::max<int64_t>(FileSize(files.data), 0);
  MessageHeader header = ReadMessageHeader(text);
  // Only the index line's subject carries the mark; the stored text is appended unchanged.
  if (encoding == ForumEncoding::kUtf8) header.subject.insert(0, kUtf8FavoriteMark);

  // The text goes first: an index line never points at bytes that were not written.
  if (!Append(files.data, text)) return FavoritesResult::WriteFailed;
  std::string line;
  if (!index.empty() && index.back() != '\n') line = "\r\n";  // end the unterminated last line
  line += FavoriteIndexLine(header, n, dataSize + 1, static_cast<int64_t>(text.size()));
  if (!Append(files.index, line)) return FavoritesResult::WriteFailed;
  // NUMBER is set only after both appends have succeeded.
  if (number) *number = n;
  return FavoritesResult::Done;
}

FavoritesResult DeleteFavoriteFrom(const FavoritesFiles& files, int64_t number) {
  std::string index, data;
  const Read indexRead = ReadFile(files.index, &index);
  if (indexRead == Read::Unreadable) return FavoritesResult::Unreadable;
  // No index means no favourites, so any number is NotFound.
  if (indexRead == Read::Missing) return FavoritesResult::NotFound;
  // A missing data file reads as empty; RemoveFavorite then keeps each line with length 0.
  if (ReadFile(files.data, &data) == Read::Unreadable) return FavoritesResult::Unreadable;

  const FavoritesRewrite rewrite = RemoveFavorite(index, data, number);
  switch (rewrite.outcome) {
    case FavoritesRewrite::Outcome::NotFound:
      return FavoritesResult::NotFound;
    case FavoritesRewrite::Outcome::RemoveFiles:
      // The index goes first: a data file without an index is listed as no forum at all.
      return RemoveFile(files.index) && RemoveFile(files.data) ? FavoritesResult::Done
                                                               : FavoritesResult::WriteFailed;
    case FavoritesRewrite::Outcome::Rewritten:
      break;
  }
  return ReplaceBoth(files, rewrite) ? FavoritesResult::Done : FavoritesResult::WriteFailed;
}

int64_t CountFavorites(const FavoritesFiles& files) {
  std::string index;
  switch (ReadFile(files.index, &index)) {
    case Read::Missing: return 0;
    case Read::Unreadable: return -1;
    case Read::Read: break;
  }
  // Empty lines are counted too, so this can exceed the number of lines RemoveFavorite would keep.
  return static_cast<int64_t>(FavoriteLines(index).size());
}

}  // namespace sorvane

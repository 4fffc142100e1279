// Opening and asking a trigram index, confirming its candidates, and building it.
#include "search/trigram_index.h"

#include <algorithm>
#include <array>

#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "base/ansi_case.h"
#include "base/decimal_text.h"
#include "base/unicode_text.h"
#include "search/posting_list.h"
#include "search/query_match.h"
#include "search/trigram_build.h"
#include "search/trigram_file.h"

namespace sorvane {

using trigram::Section;
using trigram::Segment;
using trigram::Trailer;

namespace {

// Kept segments are copied from the old file in pieces of at most 1 MiB, so the copy never needs a
// whole segment in memory.
constexpr size_t kCopyPiece = size_t{1} << 20;

std::string IndexPath(const std::string& folder, int forum) {
  return JoinPath(folder, ForumIndexFileName(forum));
}
std::string DataPath(const std::string& folder, int forum) {
  return JoinPath(folder, ForumDataFileName(forum));
}

// The distinct trigrams of a folded word of three bytes or more, ascending.
std::vector<uint32_t> TrigramsOf(const std::string& folded) {
  std::vector<uint32_t> keys;
  // Each key packs three consecutive bytes high to low, so "ABCD" gives the keys of ABC and BCD
  // and keys sort as the byte strings do; a word under three bytes gives none, and a repeat such
  // as the two AAA in "AAAA" is kept once.
  for (size_t i = 2; i < folded.size(); ++i)
    keys.push_back(static_cast<uint32_t>(static_cast<unsigned char>(folded[i - 2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>(folded[i - 1])) << 8 |
                   static_cast<unsigned char>(folded[i]));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

std::string TrigramIndexFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".TRI"; }

struct TrigramIndex::Impl {
  std::string folder;
  int forum = 0;
  File file;
  uint64_t fileSize = 0;
  Trailer trailer;
  std::vector<Segment> segments;
  // Per segment and field, the block heads, read when the index is opened: a look-up finds its
  // block here and reads only that block of the directory and the list it names.
  std::vector<std::array<std::string, trigram::kFieldCount>> heads;
  // Buffer shared by Read callers (Locate, RowsWithAll, LinePlace); each uses its contents before
  // the next read overwrites them.
  mutable std::string scratch;

  enum class Found { kList, kMissing, kDamaged };

  // LENGTH bytes at OFFSET into OUT.
  bool Read(uint64_t offset, uint64_t length, std::string& out) {
    // LENGTH is compared with the room left after OFFSET instead of being added to it, so huge
    // values cannot wrap; a read that returns fewer bytes than asked is a failure.
    if (offset > fileSize || length > fileSize - offset || length > SIZE_MAX) return false;
    out.resize(static_cast<size_t>(length));
    return file.ReadFrom(static_cast<int64_t>(offset), out.data(), out.size()) ==
           static_cast<int64_t>(out.size());
  }

  bool Load() {
    std::string trailerBytes, table;
    if (fileSize < trigram::kTrailerBytes ||
        !Read(fileSize - trigram::kTrailerBytes, trigram::kTrailerBytes, trailerBytes))
      return false;
    if (!trigram::DecodeTrailer(trailerBytes, trailer)) return false;
    // Two segments give a 272-byte table (136 each); 5 rows give a 48-byte row table, one entry
    // more than the rows for the end of the last line.
    const uint64_t tableBytes = uint64_t{trailer.segmentCount} * trigram::kSegmentBytes;
    const uint64_t rowTableBytes = (uint64_t{trailer.rowCount} + 1) * 8;
    // The table must end exactly where the trailer starts and the row table exactly where the
    // table starts; any other layout rejects the file.
    if (trailer.tableOffset > fileSize ||
        trailer.tableOffset + tableBytes + trigram::kTrailerBytes != fileSize ||
        trailer.rowTableOffset > trailer.tableOffset ||
        trailer.tableOffset - trailer.rowTableOffset != rowTableBytes)
      return false;
    if (!Read(trailer.tableOffset, tableBytes, table)) return false;
    // The hash is checked only once the table is read, as it covers the table's bytes followed by
    // the trailer's.
    if (!trigram::TrailerHashMatches(trailerBytes, table)) return false;
    uint32_t nextRow = 0;
    for (uint32_t i = 0; i < trailer.segmentCount; ++i) {
      const Segment s = trigram::ReadSegment(table.data() + i * trigram::kSegmentBytes);
      // Segments must cover the rows from row 0 without gap or overlap, each holding at least one
      // row.
      if (s.firstRow != nextRow || s.endRow <= s.firstRow) return false;
      heads.emplace_back();
      for (size_t f = 0; f < s.sections.size(); ++f) {
        const Section& section = s.sections[f];
        // Each part must lie before the row table, with one head per started block of 32 trigrams
        // (70 trigrams need 3); the heads are read into memory now, so a look-up needs no read for
        // them.
        if (section.postingForm != trigram::kPostingsRows ||
            section.offset > trailer.rowTableOffset ||
            section.postingBytes > trailer.rowTableOffset ||
            section.directoryBytes > trailer.rowTableOffset ||
            trigram::SectionEnd(section) > trailer.rowTableOffset ||
            section.headCount !=
                (section.trigrams + trigram::kBlockEntries - 1) / trigram::kBlockEntries ||
            !Read(section.offset + section.postingBytes + section.directoryBytes,
                  uint64_t{section.headCount} * trigram::kHeadBytes, heads.back()[f]))
          return false;
      }
      nextRow = s.endRow;
      segments.push_back(s);
    }
    // The last segment must end at the trailer's row count, so every row belongs to exactly one
    // segment.
    return nextRow == trailer.rowCount;
  }

  // Where the posting list of KEY lies in segment SEG, field slot FIELD.
  Found Locate(size_t seg, int field, uint32_t key, uint64_t& at, uint64_t& length) {
    const Section& s = segments[seg].sections[static_cast<size_t>(field)];
    const std::string& h = heads[seg][static_cast<size_t>(field)];
    // The last block whose first key is KEY or below.
    uint32_t low = 0, high = s.headCount;
    while (low < high) {
      const uint32_t mid = low + (high - low) / 2;
      if (trigram::LoadU32(h.data() + mid * trigram::kHeadBytes) <= key)
        low = mid + 1;
      else
        high = mid;
    }
    if (low == 0) return Found::kMissing;
    const uint32_t block = low - 1;
    const char* head = h.data() + block * trigram::kHeadBytes;
    uint64_t entryKey = trigram::LoadU32(head);
    const uint64_t entriesAt = trigram::LoadU32(head + 4);
    uint64_t postingAt = trigram::LoadU64(head + 8);
    // The next block's directory offset ends this block's entries.
    const uint64_t entriesEnd =
        low < s.headCount ? trigram::LoadU32(head + trigram::kHeadBytes + 4) : s.directoryBytes;
    // Offsets out of order or past the directory mean a damaged file, not a missing key.
    if (entriesAt > entriesEnd || entriesEnd > s.directoryBytes) return Found::kDamaged;
    if (!Read(s.offset + s.postingBytes + entriesAt, entriesEnd - entriesAt, scratch))
      return Found::kDamaged;
    const std::string_view entries = scratch;
    size_t pos = 0;
    // The last block may be short: 70 trigrams leave 70 - 2 * 32 = 6 entries in block 2.
    const uint32_t count =
        std::min(trigram::kBlockEntries, s.trigrams - block * trigram::kBlockEntries);
    for (uint32_t e = 0; e < count; ++e) {
      uint64_t step, size;
      if (!trigram::ReadVarint(entries, pos, step) || !trigram::ReadVarint(entries, pos, size))
        return Found::kDamaged;
      // The running key starts at the head's first key and each entry adds its step; lists lie in
      // directory order, so each skipped entry's size moves POSTINGAT on to the next list.
      entryKey += step;
      if (entryKey == key) {
        if (postingAt > s.postingBytes || size > s.postingBytes - postingAt) return Found::kDamaged;
        at = s.offset + postingAt;
        length = size;
        return Found::kList;
      }
      // Keys ascend, so passing KEY proves it absent without reading the rest of the block.
      if (entryKey > key) return Found::kMissing;
      postingAt += size;
    }
    return Found::kMissing;
  }

  // The rows of segment SEG that hold every one of KEYS in field FIELD, appended to OUT as
  // rows of the forum; false when the file is damaged. Each list is read and used before the
  // next, the shortest first: the rows it names are the most that can remain.
  bool RowsWithAll(size_t seg, int field, const std::vector<uint32_t>& keys,
                   std::vector<int32_t>& out) {
    const Segment& s = segments[seg];
    std::vector<std::pair<uint64_t, uint64_t>> lists;  // length, place
    for (uint32_t key : keys) {
      uint64_t at = 0, length = 0;
      switch (Locate(seg, field, key, at, length)) {
        // A trigram the segment lacks means none of its rows holds every key: nothing is appended,
        // yet the search goes on to later segments.
        case Found::kMissing: return true;
        case Found::kDamaged: return false;
        case Found::kList: lists.emplace_back(length, at);
      }
    }
    if (lists.empty()) return true;
    // Sorting (length, place) pairs puts the shortest list first; every list is located before any
    // is read, because Locate also fills SCRATCH, which the reads below reuse.
    std::sort(lists.begin(), lists.end());
    const uint32_t limit = s.endRow - s.firstRow;
    std::vector<uint32_t> rows;
    std::string& bytes = scratch;
    // Later lists only narrow ROWS, so once it is empty the remaining lists are not read.
    for (size_t i = 0; i < lists.size() && (i == 0 || !rows.empty()); ++i) {
      if (!Read(lists[i].second, lists[i].first, bytes)) return false;
      const bool read = i == 0 ? trigram::DecodePostings(bytes, limit, rows)
                               : trigram::IntersectPostings(bytes, limit, rows);
      if (!read) return false;
    }
    // Postings count rows from the segment's first row; adding it gives rows of the forum.
    for (uint32_t r : rows) out.push_back(static_cast<int32_t>(s.firstRow + r));
    return true;
  }

  // Stops once OUT holds more than MOSTROWS rows: later segments only add to them.
  bool RowsWithAll(int field, const std::vector<uint32_t>& keys, std::vector<int32_t>& out,
                   size_t mostRows) {
    // Segments are taken in row order, so each one's rows follow those of the segment before.
    for (size_t seg = 0; seg < segments.size() && out.size() <= mostRows; ++seg)
      if (!RowsWithAll(seg, field, keys, out)) return false;
    return true;
  }

  // The index serves a search only while the forum's index and data files keep the size and
  // modification time recorded when it was built.
  bool StampsMatch() const {
    return StampOf(IndexPath(folder, forum)) == trailer.index &&
           StampOf(DataPath(folder, forum)) == trailer.data;
  }

  // Where the finished segments that appending keeps end: rows and file bytes.
  std::pair<uint32_t, uint64_t> KeptPart() const {
    std::pair<uint32_t, uint64_t> kept{0, 0};
    for (const Segment& s : segments) {
      // Only a leading run is kept: the first segment that is unfinished or reaches past the data
      // ends it, and every segment after that one is built again.
      if (!(s.flags & trigram::kSegmentFinished) || (s.flags & trigram::kSegmentReachesPastData))
        break;
      // The message section is the last part of each segment, so its end is the segment's end in
      // the file.
      kept = {s.endRow, trigram::SectionEnd(s.sections[trigram::kFieldCount - 1])};
    }
    return kept;
  }
};

TrigramIndex::TrigramIndex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrigramIndex::~TrigramIndex() = default;

std::unique_ptr<TrigramIndex> TrigramIndex::Open(const std::string& folder, int forum) {
  auto impl = std::make_unique<Impl>();
  impl->folder = folder;
  impl->forum = forum;
  impl->file = File::OpenForReading(JoinPath(folder, TrigramIndexFileName(forum)));
  if (!impl->file.IsOpen()) return nullptr;
  const int64_t size = impl->file.Size();
  // A size of 0 or an error gives no index, since no trailer can be read.
  if (size <= 0) return nullptr;
  impl->fileSize = static_cast<uint64_t>(size);
  // A file of another forum, or stamps no longer matching the forum's files, is not used.
  if (!impl->Load() || impl->trailer.forum != static_cast<uint32_t>(forum) || !impl->StampsMatch())
    return nullptr;
  // Built for the other encoding (the forum was made again since): its trigrams mean nothing.
  if (impl->trailer.encoding != ReadForumEncoding(folder, forum)) return nullptr;
  return std::unique_ptr<TrigramIndex>(new TrigramIndex(std::move(impl)));
}

bool TrigramIndex::IsCurrent() const { return impl_->StampsMatch(); }

int64_t TrigramIndex::FileBytes() const { return static_cast<int64_t>(impl_->fileSize); }

int32_t TrigramIndex::RowCount() const { return static_cast<int32_t>(impl_->trailer.rowCount); }

ForumEncoding TrigramIndex::Encoding() const { return impl_->trailer.encoding; }

bool TrigramIndex::LinePlace(int32_t row, int64_t& begin, int64_t& end) const {
  const Trailer& t = impl_->trailer;
  if (row < 0 || static_cast<uint32_t>(row) >= t.rowCount) return false;
  std::string& bytes = impl_->scratch;
  // Reads this row's line start and the next one's; the table holds one entry past the last row,
  // so the last row has a next start too.
  if (!impl_->Read(t.rowTableOffset + uint64_t{static_cast<uint32_t>(row)} * 8, 16, bytes))
    return false;
  const uint64_t first = trigram::LoadU64(bytes.data());
  const uint64_t next = trigram::LoadU64(bytes.data() + 8);
  // Starts must ascend and stay within the index rows; END is the byte before the next start, so
  // starts 120 and 185 give begin 120 and end 184.
  if (first >= next || next > t.indexRowBytes) return false;
  begin = static_cast<int64_t>(first);
  end = static_cast<int64_t>(next - 1);
  return true;
}

std::optional<std::vector<int32_t>> TrigramIndex::Candidates(
    int32_t searchField, const std::vector<std::string>& words, int32_t matchMode,
    size_t mostRows) const {
  const int field = trigram::FieldSlot(searchField);
  if (field < 0) return std::nullopt;
  std::vector<int32_t> rows;
  if (words.empty()) return rows;  // nothing matches no words
  std::vector<std::string> folded;
  // With one word, or in the exact mode, the first word alone decides (as TextMatches has it).
  const bool single = matchMode == kMatchExact || words.size() == 1;
  // Words are folded the way the trailer's encoding says the index text was, so their trigrams use
  // the same bytes; in the single case only the first word is folded.
  for (size_t i = 0; i < (single ? 1 : words.size()); ++i) {
    if (impl_->trailer.encoding == ForumEncoding::kUtf8) {
      folded.emplace_back();
      AppendFoldedUtf8(words[i], folded.back());
    } else {
      folded.push_back(words[i]);
      UpperCaseAnsi(folded.back());
    }
  }
  if (single || matchMode == kMatchAllWords) {
    // Every word must occur, so every trigram of every word long enough to have one.
    std::vector<uint32_t> keys;
    for (const std::string& w : folded) {
      const std::vector<uint32_t> k = TrigramsOf(w);
      keys.insert(keys.end(), k.begin(), k.end());
    }
    // No word has three bytes, so the index cannot narrow the rows; nullopt means it gives no
    // answer.
    if (keys.empty()) return std::nullopt;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // More rows than MOSTROWS is no answer either, even when RowsWithAll stopped early.
    if (!impl_->RowsWithAll(field, keys, rows, mostRows) || rows.size() > mostRows)
      return std::nullopt;
    return rows;
  }
  // Any word: each word's rows, together.
  for (const std::string& w : folded)
    if (w.size() < 3) return std::nullopt;
  // Since any word may match, a word without trigrams could match any row, which is why one such
  // word above gives no answer; set_union expects both lists ascending.
  for (const std::string& w : folded) {
    std::vector<int32_t> wordRows, both;
    if (!impl_->RowsWithAll(field, TrigramsOf(w), wordRows, mostRows) ||
        wordRows.size() > mostRows)
      return std::nullopt;
    std::set_union(rows.begin(), rows.end(), wordRows.begin(), wordRows.end(),
                   std::back_inserter(both));
    rows.swap(both);
    // The union is checked after each word, stopping once it passes MOSTROWS.
    if (rows.size() > mostRows) return std::nullopt;
  }
  return rows;
}

std::optional<std::vector<int32_t>> ConfirmedMatches(const TrigramIndex& index,
                                                     const std::string& folder, int forum,
                                                     int32_t searchField,
                                                     const std::vector<std::string>& words,
                                                     int32_t matchMode) {
  // A candidate only holds every trigram sought; each one is confirmed by matching its text with
  // QueryMatcher.
  std::optional<std::vector<int32_t>> candidates = index.Candidates(searchField, words, matchMode);
  if (!candidates) return std::nullopt;
  const File lines = File::OpenForReading(IndexPath(folder, forum));
  const File data = File::OpenForReading(DataPath(folder, forum));
  if (!lines.IsOpen()) return std::nullopt;
  const int64_t dataSize = data.IsOpen() ? data.Size() : 0;
  const QueryMatcher matcher(words, matchMode, index.Encoding());
  std::vector<int32_t> matches;
  std::string line, text;
  for (int32_t row : *candidates) {
    int64_t begin = 0, end = 0;
    // A row whose line cannot be placed or read in full makes the whole result nullopt rather than
    // a partial list.
    if (!index.LinePlace(row, begin, end)) return std::nullopt;
    line = lines.ReadRange(begin + 1, end - begin);
    if (static_cast<int64_t>(line.size()) != end - begin) return std::nullopt;
    const IndexEntry entry = ParseIndexLine(line, forum);
    if (searchField == kFieldEntireMessage) {
      const MessagePlace place = PlaceOfMessage(entry.offset, entry.length, dataSize);
      text = place.empty() ? std::string() : data.ReadRange(place.begin + 1, place.end - place.begin);
      if (static_cast<int64_t>(text.size()) != place.end - place.begin) return std::nullopt;
    } else {
      // Subject and author come from the parsed index line, so only message searches read the data
      // file.
      text.assign(searchField == kFieldSubjectOnly ? entry.subject : entry.author);
    }
    if (matcher.Matches(text)) matches.push_back(row);
  }
  return matches;
}

namespace {

// Builds the index of FORUM, keeping the finished segments of BEFORE when it is given.
TrigramBuild Build(const std::string& folder, int forum, const TrigramBuildOptions& options,
                   std::unique_ptr<TrigramIndex> before, TrigramIndex::Impl* old) {
  const std::string indexPath = IndexPath(folder, forum);
  const std::string dataPath = DataPath(folder, forum);
  const std::string target = JoinPath(folder, TrigramIndexFileName(forum));
  const std::string temporary = TemporaryNameFor(target);
  const FileStamp indexStamp = StampOf(indexPath);
  const FileStamp dataStamp = StampOf(dataPath);
  // A negative size in the index file's stamp ends the build as kNoForum; a negative data stamp
  // only leaves DATA unopened.
  if (indexStamp.size < 0) return TrigramBuild::kNoForum;
  const ForumEncoding encoding = ReadForumEncoding(folder, forum);
  // CHANGED compares the stamps taken now with fresh ones, so a failure while the files were
  // changing is reported as kChanged.
  auto changed = [&] { return StampOf(indexPath) != indexStamp || StampOf(dataPath) != dataStamp; };

  IndexLineStream lines(File::OpenForReading(indexPath));
  if (!lines.IsOpen()) return changed() ? TrigramBuild::kChanged : TrigramBuild::kFailed;
  DataWindow data;
  if (dataStamp.size >= 0) {
    data = DataWindow(File::OpenForReading(dataPath));
    if (!data.IsOpen()) return changed() ? TrigramBuild::kChanged : TrigramBuild::kFailed;
  }

  // Everything is written under a temporary name and renamed over the target only at the end, so
  // the target stays as it was until then.
  File out = File::CreateForWriting(temporary);
  if (!out.IsOpen()) return TrigramBuild::kFailed;
  auto fail = [&](TrigramBuild result) {
    out.Close();
    RemoveFile(temporary);
    // FAIL removes the temporary file; kFailed becomes kChanged when the forum's files changed in
    // the meantime.
    return result == TrigramBuild::kFailed && changed() ? TrigramBuild::kChanged : result;
  };

  std::vector<Segment> segments;
  uint64_t offset = 0;
  uint32_t firstRow = 0;
  // The finished segments of an index of the forum before messages were appended to it: its
  // files may only have grown.
  if (old && old->trailer.forum == static_cast<uint32_t>(forum) &&
      old->trailer.encoding == encoding &&
      data.Size() >= old->trailer.data.size &&
      indexStamp.size >= static_cast<int64_t>(old->trailer.indexRowBytes)) {
    // The kept bytes are copied verbatim, so their sections' offsets stay valid in the new file;
    // the rows from KEPTROWS on are built again.
    const auto [keptRows, keptBytes] = old->KeptPart();
    std::string piece;
    for (uint64_t at = 0; at < keptBytes; at += piece.size()) {
      if (!old->Read(at, std::min<uint64_t>(kCopyPiece, keptBytes - at), piece) ||
          !out.WriteAll(piece))
        return fail(TrigramBuild::kFailed);
    }
    for (const Segment& s : old->segments)
      if (s.endRow <= keptRows) segments.push_back(s);
    firstRow = keptRows;
    offset = keptBytes;
  }
  // The old file may be replaced only once nothing holds it open.
  before.reset();

  std::vector<uint64_t> rowStarts;
  // WriteSegments goes on from OFFSET and FIRSTROW, appending new segments after the kept ones and
  // moving OFFSET past what it wrote; ROWSTARTS gets every row, kept ones included, which is why
  // it gives the row count.
  switch (trigram::WriteSegments(lines, data, firstRow, encoding, options, out, offset,
                                 segments, rowStarts)) {
    case trigram::SegmentsWritten::kDone: break;
    case trigram::SegmentsWritten::kCancelled: return fail(TrigramBuild::kCancelled);
    case trigram::SegmentsWritten::kReadFailed:
    case trigram::SegmentsWritten::kWriteFailed: return fail(TrigramBuild::kFailed);
  }
  Trailer trailer;
  trailer.segmentCount = static_cast<uint32_t>(segments.size());
  trailer.rowCount = static_cast<uint32_t>(rowStarts.size());
  trailer.forum = static_cast<uint32_t>(forum);
  trailer.encoding = encoding;
  trailer.index = indexStamp;
  trailer.data = dataStamp;
  trailer.indexRowBytes = static_cast<uint64_t>(lines.RowBytes());
  // Where each row's line starts, and where one after the last would.
  rowStarts.push_back(trailer.indexRowBytes);
  std::string rowTable;
  rowTable.reserve(rowStarts.size() * 8);
  for (uint64_t start : rowStarts) trigram::AppendU64(rowTable, start);
  // The row table follows the last segment and the segment table follows it: 3 rows give 4
  // entries, 32 bytes, so the table starts at OFFSET + 32.
  trailer.rowTableOffset = offset;
  trailer.tableOffset = offset + rowTable.size();
  std::string table;
  for (const Segment& s : segments) trigram::AppendSegment(table, s);
  if (!out.WriteAll(rowTable) || !out.WriteAll(table) ||
      !out.WriteAll(trigram::EncodeTrailer(trailer, table)) || !out.Flush())
    return fail(TrigramBuild::kFailed);
  out.Close();
  // Files that changed while they were read would give an index that looks current for text
  // it never saw.
  if (changed()) return fail(TrigramBuild::kChanged);
  if (!RenameReplacing(temporary, target)) return fail(TrigramBuild::kFailed);
  return TrigramBuild::kBuilt;
}

}  // namespace

TrigramBuild BuildTrigramIndex(const std::string& folder, int forum,
                               const TrigramBuildOptions& options) {
  // A full build: no old segments are kept.
  return Build(folder, forum, options, nullptr, nullptr);
}

TrigramBuild UpdateTrigramIndex(const std::string& folder, int forum,
                                std::unique_ptr<TrigramIndex> before,
                                const TrigramBuildOptions& options) {
  // An index whose stamps still match needs no work.
  if (before && before->IsCurrent()) return TrigramBuild::kCurrent;
  if (!before) {
    // Open succeeds only for a valid index of this forum and encoding whose stamps match, so one
    // opened now is current.
    if (TrigramIndex::Open(folder, forum)) return TrigramBuild::kCurrent;
    return Build(folder, forum, options, nullptr, nullptr);
  }
  // The Impl pointer is taken before BEFORE moves into Build, which copies the old file through it
  // before releasing BEFORE.
  TrigramIndex::Impl* old = before->impl_.get();
  return Build(folder, forum, options, std::move(before), old);
}

}  // namespace sorvane

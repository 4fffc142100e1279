// Opening and asking a trigram index, confirming its candidates, and building it.
#include "search/trigram_index.h"

#include <algorithm>
#include <array>

#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "base/ansi_case.h"
#include "base/decimal_text.h"
#include "search/posting_list.h"
#include "search/query_match.h"
#include "search/trigram_build.h"
#include "search/trigram_file.h"

namespace sorvane {

using trigram::Section;
using trigram::Segment;
using trigram::Trailer;

namespace {

constexpr size_t kCopyPiece = size_t{1} << 20;

std::string IndexPath(const std::string& folder, int forum) {
  return JoinPath(folder, ForumIndexFileName(forum));
}
std::string DataPath(const std::string& folder, int forum) {
  return JoinPath(folder, ForumDataFileName(forum));
}

bool ReadExactly(const File& file, uint64_t position, size_t count, std::string& bytes) {
  bytes.resize(count);
  size_t done = 0;
  while (done < count) {
    const int64_t got = file.ReadAt(static_cast<int64_t>(position + done), &bytes[done], count - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// The distinct trigrams of a folded word of three bytes or more, ascending.
std::vector<uint32_t> TrigramsOf(const std::string& folded) {
  std::vector<uint32_t> keys;
  for (size_t i = 2; i < folded.size(); ++i)
    keys.push_back(static_cast<uint32_t>(static_cast<unsigned char>(folded[i - 2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>(folded[i - 1])) << 8 |
                   static_cast<unsigned char>(folded[i]));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

uint64_t SectionEnd(const Section& s) {
  return s.offset + s.postingBytes + s.directoryBytes + uint64_t{s.headCount} * trigram::kHeadBytes;
}

}  // namespace

std::string TrigramIndexFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".TRI"; }

struct TrigramIndex::Impl {
  std::string folder;
  int forum = 0;
  File file;
  MappedView view;
  std::string held;  // the whole file, for an index held in memory (Access::kHeld)
  uint64_t fileSize = 0;
  Trailer trailer;
  std::vector<Segment> segments;
  // Per segment and field: the directory entries and the block heads.
  struct Directory {
    std::string_view entries, heads;
    std::string owned;  // their bytes when the file is not mapped
  };
  std::vector<std::array<Directory, trigram::kFieldCount>> directories;

  enum class Found { kList, kMissing, kDamaged };

  // LENGTH bytes at OFFSET: from the map, or read into SCRATCH.
  bool Bytes(uint64_t offset, uint64_t length, std::string& scratch, std::string_view& out) const {
    if (offset > fileSize || length > fileSize - offset) return false;
    if (view.IsMapped() || !held.empty()) {
      const std::string_view all = view.IsMapped() ? view.Bytes() : std::string_view(held);
      out = all.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
      return true;
    }
    if (!ReadExactly(file, offset, static_cast<size_t>(length), scratch)) return false;
    out = scratch;
    return true;
  }

  bool Load() {
    if (fileSize < trigram::kTrailerBytes) return false;
    std::string scratch, tableBytes;
    std::string_view bytes;
    if (!Bytes(fileSize - trigram::kTrailerBytes, trigram::kTrailerBytes, scratch, bytes)) return false;
    const std::string trailerBytes(bytes);
    if (!trigram::DecodeTrailer(trailerBytes, trailer)) return false;
    const uint64_t tableBytesCount = uint64_t{trailer.segmentCount} * trigram::kSegmentBytes;
    if (trailer.tableOffset > fileSize || trailer.tableOffset + tableBytesCount + trigram::kTrailerBytes != fileSize)
      return false;
    if (!Bytes(trailer.tableOffset, tableBytesCount, tableBytes, bytes)) return false;
    if (!trigram::TrailerHashMatches(trailerBytes, bytes)) return false;
    uint32_t nextRow = 0;
    for (uint32_t i = 0; i < trailer.segmentCount; ++i) {
      const Segment s = trigram::ReadSegment(bytes.data() + i * trigram::kSegmentBytes);
      if (s.firstRow != nextRow || s.endRow <= s.firstRow) return false;
      for (const Section& f : s.sections) {
        if (SectionEnd(f) > trailer.tableOffset ||
            f.headCount != (f.trigrams + trigram::kBlockEntries - 1) / trigram::kBlockEntries)
          return false;
      }
      nextRow = s.endRow;
      segments.push_back(s);
    }
    if (nextRow != trailer.rowCount) return false;
    directories.resize(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
      for (int f = 0; f < trigram::kFieldCount; ++f) {
        const Section& s = segments[i].sections[static_cast<size_t>(f)];
        Directory& d = directories[i][static_cast<size_t>(f)];
        std::string_view both;
        const uint64_t length = SectionEnd(s) - s.offset - s.postingBytes;
        if (!Bytes(s.offset + s.postingBytes, length, d.owned, both)) return false;
        d.entries = both.substr(0, s.directoryBytes);
        d.heads = both.substr(s.directoryBytes);
      }
    }
    return true;
  }

  // The posting list of KEY in segment SEG, field slot FIELD, into LIST (backed by the map or
  // SCRATCH).
  Found Lookup(size_t seg, int field, uint32_t key, std::string& scratch,
               std::string_view& list) const {
    const Section& s = segments[seg].sections[static_cast<size_t>(field)];
    const Directory& d = directories[seg][static_cast<size_t>(field)];
    // The last block whose first key is KEY or below.
    uint32_t low = 0, high = s.headCount;
    while (low < high) {
      const uint32_t mid = low + (high - low) / 2;
      if (trigram::LoadU32(d.heads.data() + mid * trigram::kHeadBytes) <= key)
        low = mid + 1;
      else
        high = mid;
    }
    if (low == 0) return Found::kMissing;
    const char* head = d.heads.data() + (low - 1) * trigram::kHeadBytes;
    uint64_t entryKey = trigram::LoadU32(head);
    size_t pos = trigram::LoadU32(head + 4);
    uint64_t postingAt = trigram::LoadU32(head + 8);
    const uint32_t entries = std::min(trigram::kBlockEntries, s.trigrams - (low - 1) * trigram::kBlockEntries);
    for (uint32_t e = 0; e < entries; ++e) {
      uint64_t step, length;
      if (!trigram::ReadVarint(d.entries, pos, step) || !trigram::ReadVarint(d.entries, pos, length))
        return Found::kDamaged;
      entryKey += step;
      if (entryKey == key) {
        if (postingAt + length > s.postingBytes) return Found::kDamaged;
        return Bytes(s.offset + postingAt, length, scratch, list) ? Found::kList : Found::kDamaged;
      }
      if (entryKey > key) return Found::kMissing;
      postingAt += length;
    }
    return Found::kMissing;
  }

  // The rows of segment SEG that hold every one of KEYS in field FIELD, appended to OUT as
  // rows of the forum; false when the file is damaged.
  bool RowsWithAll(size_t seg, int field, const std::vector<uint32_t>& keys,
                   std::vector<int32_t>& out) const {
    const Segment& s = segments[seg];
    std::vector<std::string> scratch(keys.size());
    std::vector<std::string_view> lists;
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string_view list;
      switch (Lookup(seg, field, keys[i], scratch[i], list)) {
        case Found::kMissing: return true;
        case Found::kDamaged: return false;
        case Found::kList: lists.push_back(list);
      }
    }
    if (lists.empty()) return true;
    // The shortest list first: the rows it names are the most that can remain.
    std::sort(lists.begin(), lists.end(),
              [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
    const uint32_t limit = s.endRow - s.firstRow;
    std::vector<uint32_t> rows;
    if (!trigram::DecodePostings(lists[0], limit, rows)) return false;
    for (size_t i = 1; i < lists.size() && !rows.empty(); ++i)
      if (!trigram::IntersectPostings(lists[i], limit, rows)) return false;
    for (uint32_t r : rows) out.push_back(static_cast<int32_t>(s.firstRow + r));
    return true;
  }

  // Stops once OUT holds more than MOSTROWS rows: later segments only add to them.
  bool RowsWithAll(int field, const std::vector<uint32_t>& keys, std::vector<int32_t>& out,
                   size_t mostRows) const {
    for (size_t seg = 0; seg < segments.size() && out.size() <= mostRows; ++seg)
      if (!RowsWithAll(seg, field, keys, out)) return false;
    return true;
  }

  bool StampsMatch() const {
    return StampOf(IndexPath(folder, forum)) == trailer.index &&
           StampOf(DataPath(folder, forum)) == trailer.data;
  }

  // Where the finished segments that appending keeps end: rows and file bytes.
  std::pair<uint32_t, uint64_t> KeptPart(int32_t rowCount) const {
    std::pair<uint32_t, uint64_t> kept{0, 0};
    for (const Segment& s : segments) {
      if (!(s.flags & trigram::kSegmentFinished) || (s.flags & trigram::kSegmentReachesPastData) ||
          s.endRow > static_cast<uint32_t>(rowCount))
        break;
      kept = {s.endRow, SectionEnd(s.sections[trigram::kFieldCount - 1])};
    }
    return kept;
  }
};

TrigramIndex::TrigramIndex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrigramIndex::~TrigramIndex() = default;

std::unique_ptr<TrigramIndex> TrigramIndex::Open(const std::string& folder, int forum,
                                                 Access access) {
  auto impl = std::make_unique<Impl>();
  impl->folder = folder;
  impl->forum = forum;
  impl->file = File::OpenForReading(JoinPath(folder, TrigramIndexFileName(forum)));
  if (!impl->file.IsOpen()) return nullptr;
  const int64_t size = impl->file.Size();
  if (size <= 0) return nullptr;
  impl->fileSize = static_cast<uint64_t>(size);
  if (access == Access::kMapped) impl->view = MappedView::Of(impl->file);
  if (access == Access::kHeld) {
    if (!ReadExactly(impl->file, 0, static_cast<size_t>(size), impl->held)) return nullptr;
    impl->file = File();
  }
  if (!impl->Load() || impl->trailer.forum != static_cast<uint32_t>(forum) || !impl->StampsMatch())
    return nullptr;
  return std::unique_ptr<TrigramIndex>(new TrigramIndex(std::move(impl)));
}

bool TrigramIndex::IsCurrent() const { return impl_->StampsMatch(); }

int64_t TrigramIndex::FileBytes() const { return static_cast<int64_t>(impl_->fileSize); }

int32_t TrigramIndex::RowCount() const { return static_cast<int32_t>(impl_->trailer.rowCount); }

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
  for (size_t i = 0; i < (single ? 1 : words.size()); ++i) {
    folded.push_back(words[i]);
    UpperCaseAnsi(folded.back());
  }
  if (single || matchMode == kMatchAllWords) {
    // Every word must occur, so every trigram of every word long enough to have one.
    std::vector<uint32_t> keys;
    for (const std::string& w : folded) {
      const std::vector<uint32_t> k = TrigramsOf(w);
      keys.insert(keys.end(), k.begin(), k.end());
    }
    if (keys.empty()) return std::nullopt;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (!impl_->RowsWithAll(field, keys, rows, mostRows) || rows.size() > mostRows)
      return std::nullopt;
    return rows;
  }
  // Any word: each word's rows, together.
  for (const std::string& w : folded)
    if (w.size() < 3) return std::nullopt;
  for (const std::string& w : folded) {
    std::vector<int32_t> wordRows, both;
    if (!impl_->RowsWithAll(field, TrigramsOf(w), wordRows, mostRows) ||
        wordRows.size() > mostRows)
      return std::nullopt;
    std::set_union(rows.begin(), rows.end(), wordRows.begin(), wordRows.end(),
                   std::back_inserter(both));
    rows.swap(both);
    if (rows.size() > mostRows) return std::nullopt;
  }
  return rows;
}

std::optional<std::vector<int32_t>> ConfirmedMatches(const TrigramIndex& index,
                                                     const ForumRows& rows, DataWindow& data,
                                                     int32_t searchField,
                                                     const std::vector<std::string>& words,
                                                     int32_t matchMode) {
  if (index.RowCount() != rows.Count()) return std::nullopt;
  std::optional<std::vector<int32_t>> candidates = index.Candidates(searchField, words, matchMode);
  if (!candidates) return std::nullopt;
  std::vector<std::string> upper = words;
  for (std::string& w : upper) UpperCaseAnsi(w);
  const int64_t dataSize = data.IsOpen() ? data.Size() : 0;
  std::vector<int32_t> matches;
  std::string text;
  for (int32_t row : *candidates) {
    if (searchField == kFieldEntireMessage) {
      const MessagePlace place = rows.Place(row, dataSize);
      text.clear();
      if (!place.empty() && !data.Copy(place.begin, place.end, text)) return std::nullopt;
    } else {
      text.assign(rows.Field(row, searchField == kFieldSubjectOnly ? kFieldSubject : kFieldAuthor));
    }
    UpperCaseAnsi(text);
    if (TextMatches(text, upper, matchMode)) matches.push_back(row);
  }
  return matches;
}

namespace {

// Builds the index of FORUM, keeping the finished segments of BEFORE when it is given.
TrigramBuild Build(const std::string& folder, int forum, const TrigramBuildOptions& options,
                   std::unique_ptr<TrigramIndex> before, const TrigramIndex::Impl* old) {
  const std::string indexPath = IndexPath(folder, forum);
  const std::string dataPath = DataPath(folder, forum);
  const std::string target = JoinPath(folder, TrigramIndexFileName(forum));
  const std::string temporary = TemporaryNameFor(target);
  const FileStamp indexStamp = StampOf(indexPath);
  const FileStamp dataStamp = StampOf(dataPath);
  if (indexStamp.size < 0) return TrigramBuild::kNoForum;
  auto changed = [&] { return StampOf(indexPath) != indexStamp || StampOf(dataPath) != dataStamp; };

  ForumRows rows;
  if (!rows.Load(folder, forum)) return changed() ? TrigramBuild::kChanged : TrigramBuild::kFailed;
  DataWindow data;
  if (dataStamp.size >= 0) {
    data = DataWindow(File::OpenForReading(dataPath));
    if (!data.IsOpen()) return changed() ? TrigramBuild::kChanged : TrigramBuild::kFailed;
  }

  File out = File::CreateForWriting(temporary);
  if (!out.IsOpen()) return TrigramBuild::kFailed;
  auto fail = [&](TrigramBuild result) {
    out.Close();
    RemoveFile(temporary);
    return result == TrigramBuild::kFailed && changed() ? TrigramBuild::kChanged : result;
  };

  std::vector<Segment> segments;
  uint64_t offset = 0;
  uint32_t firstRow = 0;
  if (old && old->trailer.forum == static_cast<uint32_t>(forum) &&
      data.Size() >= old->trailer.data.size && rows.RowBytes() >= static_cast<int64_t>(old->trailer.indexRowBytes)) {
    const auto [keptRows, keptBytes] = old->KeptPart(rows.Count());
    std::string scratch;
    std::string_view piece;
    for (uint64_t at = 0; at < keptBytes; at += piece.size()) {
      if (!old->Bytes(at, std::min<uint64_t>(kCopyPiece, keptBytes - at), scratch, piece) ||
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

  switch (trigram::WriteSegments(rows, data, firstRow, options, out, offset, segments)) {
    case trigram::SegmentsWritten::kDone: break;
    case trigram::SegmentsWritten::kCancelled: return fail(TrigramBuild::kCancelled);
    case trigram::SegmentsWritten::kReadFailed:
    case trigram::SegmentsWritten::kWriteFailed: return fail(TrigramBuild::kFailed);
  }
  std::string table;
  for (const Segment& s : segments) trigram::AppendSegment(table, s);
  Trailer trailer;
  trailer.segmentCount = static_cast<uint32_t>(segments.size());
  trailer.rowCount = static_cast<uint32_t>(rows.Count());
  trailer.forum = static_cast<uint32_t>(forum);
  trailer.index = indexStamp;
  trailer.data = dataStamp;
  trailer.indexRowBytes = static_cast<uint64_t>(rows.RowBytes());
  trailer.tableOffset = offset;
  if (!out.WriteAll(table) || !out.WriteAll(trigram::EncodeTrailer(trailer, table)) || !out.Flush())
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
  return Build(folder, forum, options, nullptr, nullptr);
}

TrigramBuild UpdateTrigramIndex(const std::string& folder, int forum,
                                std::unique_ptr<TrigramIndex> before,
                                const TrigramBuildOptions& options) {
  if (before && before->IsCurrent()) return TrigramBuild::kCurrent;
  if (!before) {
    if (TrigramIndex::Open(folder, forum)) return TrigramBuild::kCurrent;
    return Build(folder, forum, options, nullptr, nullptr);
  }
  const TrigramIndex::Impl* old = before->impl_.get();
  return Build(folder, forum, options, std::move(before), old);
}

}  // namespace sorvane

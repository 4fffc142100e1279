// Gathering trigrams per field and writing segments.
#include "search/trigram_build.h"

#include "base/unicode_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "archive/index_line.h"
#include "base/ansi_case.h"
#include "search/posting_list.h"
#include "search/query_match.h"

namespace sorvane::trigram {

namespace {

// The progress hears from the build after this much message text.
constexpr int64_t kProgressEvery = int64_t{4} << 20;
// A segment also ends when its gathered postings grow this large (text with very many distinct
// trigrams), which bounds the memory a build needs.
constexpr size_t kSegmentMemory = size_t{192} << 20;

// Memory for the chunks of posting lists: blocks that never move (growing costs no copy) and
// are kept from one segment to the next. A position is the block number and the offset in it.
class ChunkArena {
 public:
  static constexpr unsigned kBlockBits = 20;
  static constexpr uint32_t kBlockBytes = uint32_t{1} << kBlockBits;

  ChunkArena() { Clear(); }
  // Room for BYTES (at most a block) at a position that is never 0; not cleared.
  uint32_t Allocate(uint32_t bytes) {
    if (used_ + bytes > kBlockBytes) {
      ++block_;
      used_ = 0;
      if (block_ == blocks_.size()) blocks_.emplace_back(new unsigned char[kBlockBytes]);
    }
    const uint32_t at = block_ << kBlockBits | used_;
    used_ += bytes;
    return at;
  }
  unsigned char* At(uint32_t at) { return blocks_[at >> kBlockBits].get() + (at & (kBlockBytes - 1)); }
  const unsigned char* At(uint32_t at) const {
    return blocks_[at >> kBlockBits].get() + (at & (kBlockBytes - 1));
  }
  size_t Bytes() const { return (size_t{block_} << kBlockBits) + used_; }
  void Clear() {
    if (blocks_.empty()) blocks_.emplace_back(new unsigned char[kBlockBytes]);
    block_ = 0;
    used_ = 4;  // no chunk starts at 0, which ends a chain
  }

 private:
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  uint32_t block_ = 0;
  uint32_t used_ = 0;
};

// The rows that hold each trigram of one field, gathered while the rows are read. Each trigram
// has a list of row steps (varints, never 0) in a chain of chunks of growing size in one
// arena; a hash table finds a trigram's list. A row that holds a trigram twice is counted once.
class FieldGatherer {
 public:
  FieldGatherer() { Clear(); }

  // The text fed is in ENCODING: UTF-8 text is case-folded before its trigrams are taken.
  void SetEncoding(ForumEncoding encoding) { encoding_ = encoding; }

  void StartRow(uint32_t row) {
    row_ = row;
    rolling_ = 0;
    have_ = 0;
    carry_.clear();
  }

  // Text of the row, in pieces that may cut a UTF-8 character: its start waits for the rest.
  void Feed(const char* bytes, size_t count) {
    if (encoding_ != ForumEncoding::kUtf8) {
      FeedFolded(bytes, count);
      return;
    }
    carry_.append(bytes, count);
    const size_t whole = WholeCharacters(carry_);
    folded_.clear();
    AppendFoldedUtf8(std::string_view(carry_).substr(0, whole), folded_);
    carry_.erase(0, whole);
    FeedFolded(folded_.data(), folded_.size());
  }

  // The row's text is all fed: a character cut at its end counts as it stands.
  void EndRow() {
    if (carry_.empty()) return;
    folded_.clear();
    AppendFoldedUtf8(carry_, folded_);
    carry_.clear();
    FeedFolded(folded_.data(), folded_.size());
  }

 private:
  // Bytes of TEXT up to the start of a last character that more bytes could still complete.
  static size_t WholeCharacters(std::string_view text) {
    size_t lead = text.size();
    for (int back = 0; back < 3 && lead > 0; ++back) {
      const auto b = static_cast<unsigned char>(text[lead - 1]);
      if (b < 0x80) return text.size();
      --lead;
      if (b >= 0xC0) {
        const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        return text.size() - lead < need ? lead : text.size();
      }
    }
    return text.size();
  }

  // The trigrams of BYTES, Windows-1252 text folded here by kUpperAnsi, or UTF-8 text folded
  // already.
  void FeedFolded(const char* bytes, size_t count) {
    if (encoding_ == ForumEncoding::kUtf8) {
      Take(bytes, count, [](unsigned char b) { return b; });
    } else {
      Take(bytes, count, [](unsigned char b) { return kUpperAnsi[b]; });
    }
  }

  template <typename Fold>
  void Take(const char* bytes, size_t count, Fold fold) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + count;
    uint32_t rolling = rolling_;
    for (; have_ < 2 && p < end; ++p, ++have_) rolling = (rolling << 8) | fold(*p);
    for (; p < end; ++p) {
      rolling = ((rolling << 8) | fold(*p)) & 0xFFFFFF;
      Add(rolling);
    }
    rolling_ = rolling;
  }

 public:

  size_t MemoryBytes() const {
    return arena_.Bytes() + lists_.size() * sizeof(List) + slots_.size() * sizeof(uint64_t);
  }

  // Writes this field's section of a segment of rows FIRSTROW.. to OUT at OFFSET (advanced),
  // and empties the gatherer; false when a write failed.
  bool WriteSection(uint32_t firstRow, File& out, uint64_t& offset, Section& section);

  void Clear() {
    arena_.Clear();
    lists_.clear();
    slots_.assign(size_t{1} << 12, 0);
    shift_ = 32 - 12;
  }

 private:
  struct List {
    uint32_t key;
    uint32_t lastRow;
    uint32_t head;   // first chunk
    uint32_t tail;   // last chunk
    uint32_t fill;   // bytes used in the last chunk
    uint32_t chunk;  // ordinal of the last chunk
  };
  // 8, 32, 128, 512, then 2048 bytes for every further chunk.
  static uint32_t ChunkBytes(uint32_t ordinal) { return ordinal < 4 ? 8u << (2 * ordinal) : 2048; }

  uint32_t NewChunk(uint32_t bytes) {
    const uint32_t at = arena_.Allocate(4 + bytes);
    std::memset(arena_.At(at), 0, 4);
    return at;
  }

  void Add(uint32_t key) {
    // Most trigrams of a text come again soon in the same row: a small table of the ones just
    // seen spares those the look-up in the large one.
    const uint64_t tag = static_cast<uint64_t>(row_) << 24 | key;
    uint64_t& recent = recent_[(key * 2654435761u) >> (32 - kRecentBits)];
    if (recent == tag) return;
    recent = tag;
    size_t h = (key * 2654435761u) >> shift_;
    const size_t mask = slots_.size() - 1;
    for (;;) {
      const uint64_t s = slots_[h];
      if (s == 0) {
        slots_[h] = key | (static_cast<uint64_t>(lists_.size() + 1) << 24);
        const uint32_t chunk = NewChunk(ChunkBytes(0));
        lists_.push_back(List{key, row_, chunk, chunk, 0, 0});
        Append(lists_.back(), uint64_t{row_} + 1);
        if (lists_.size() * 2 > slots_.size()) Grow();
        return;
      }
      if ((s & 0xFFFFFF) == key) {
        List& list = lists_[(s >> 24) - 1];
        if (list.lastRow != row_) {
          Append(list, row_ - list.lastRow);
          list.lastRow = row_;
        }
        return;
      }
      h = (h + 1) & mask;
    }
  }

  void Append(List& list, uint64_t step) {
    if (list.fill + 5 > ChunkBytes(list.chunk)) {
      const uint32_t chunk = NewChunk(ChunkBytes(list.chunk + 1));
      unsigned char* tail = arena_.At(list.tail);
      std::memcpy(tail, &chunk, 4);
      // The unused end of a full chunk reads as nothing.
      std::memset(tail + 4 + list.fill, 0, ChunkBytes(list.chunk) - list.fill);
      list.tail = chunk;
      list.fill = 0;
      ++list.chunk;
    }
    unsigned char* p = arena_.At(list.tail) + 4 + list.fill;
    unsigned char* start = p;
    while (step >= 0x80) {
      *p++ = static_cast<unsigned char>((step & 0x7F) | 0x80);
      step >>= 7;
    }
    *p++ = static_cast<unsigned char>(step);
    list.fill += static_cast<uint32_t>(p - start);
  }

  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    --shift_;
    const size_t mask = slots_.size() - 1;
    for (uint64_t s : old) {
      if (s == 0) continue;
      size_t h = ((s & 0xFFFFFF) * 2654435761u & 0xFFFFFFFFu) >> shift_;
      while (slots_[h] != 0) h = (h + 1) & mask;
      slots_[h] = s;
    }
  }

  // The rows of LIST, less FIRSTROW.
  void RowsOf(const List& list, uint32_t firstRow, std::vector<uint32_t>& rows) const {
    rows.clear();
    uint64_t row = 0;  // steps begin from row -1
    bool first = true;
    uint32_t chunk = list.head;
    for (uint32_t ordinal = 0; chunk != 0; ++ordinal) {
      const unsigned char* p = arena_.At(chunk) + 4;
      const unsigned char* end = p + (chunk == list.tail ? list.fill : ChunkBytes(ordinal));
      uint64_t value = 0;
      unsigned shift = 0;
      for (; p < end; ++p) {
        if (*p == 0 && shift == 0) continue;  // the unused end of a chunk
        value |= static_cast<uint64_t>(*p & 0x7F) << shift;
        if (*p & 0x80) {
          shift += 7;
          continue;
        }
        row = first ? value - 1 : row + value;
        first = false;
        rows.push_back(static_cast<uint32_t>(row - firstRow));
        value = 0;
        shift = 0;
      }
      uint32_t next;
      std::memcpy(&next, arena_.At(chunk), 4);
      chunk = next;
    }
  }

  ChunkArena arena_;
  std::vector<List> lists_;
  std::vector<uint64_t> slots_;  // key | (list number + 1) << 24; 0 when free
  static constexpr unsigned kRecentBits = 12;
  // row << 24 | key of the trigrams seen last
  std::vector<uint64_t> recent_ = std::vector<uint64_t>(size_t{1} << kRecentBits, ~uint64_t{0});
  unsigned shift_ = 20;
  uint32_t row_ = 0;
  uint32_t rolling_ = 0;
  uint32_t have_ = 0;
  ForumEncoding encoding_ = ForumEncoding::kWindows1252;
  std::string carry_;   // the start of a UTF-8 character cut at the end of a piece
  std::string folded_;  // scratch
};

bool FieldGatherer::WriteSection(uint32_t firstRow, File& out, uint64_t& offset,
                                 Section& section) {
  // Key and list number in one number sort faster than list numbers by their keys.
  std::vector<uint64_t> order(lists_.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = uint64_t{lists_[i].key} << 32 | i;
  std::sort(order.begin(), order.end());
  std::string postings, directory, heads;
  postings.reserve(arena_.Bytes());
  directory.reserve(order.size() * 3);
  std::vector<uint32_t> rows;
  uint32_t previousKey = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const List& list = lists_[static_cast<uint32_t>(order[i])];
    if (i % kBlockEntries == 0) {
      AppendU32(heads, list.key);
      AppendU32(heads, static_cast<uint32_t>(directory.size()));
      AppendU64(heads, postings.size());
      previousKey = list.key;
    }
    RowsOf(list, firstRow, rows);
    const size_t before = postings.size();
    EncodePostings(rows, postings);
    AppendVarint(directory, list.key - previousKey);
    AppendVarint(directory, postings.size() - before);
    previousKey = list.key;
  }
  section.offset = offset;
  section.postingBytes = postings.size();
  section.directoryBytes = directory.size();
  section.headCount = static_cast<uint32_t>(heads.size() / kHeadBytes);
  section.trigrams = static_cast<uint32_t>(order.size());
  Clear();
  if (!out.WriteAll(postings) || !out.WriteAll(directory) || !out.WriteAll(heads)) return false;
  offset += postings.size() + directory.size() + heads.size();
  return true;
}

}  // namespace

SegmentsWritten WriteSegments(IndexLineStream& lines, DataWindow& data, uint32_t firstRow,
                              ForumEncoding encoding, const TrigramBuildOptions& options,
                              File& out, uint64_t& offset,
                              std::vector<Segment>& segments, std::vector<uint64_t>& rowStarts) {
  const int64_t dataSize = data.IsOpen() ? data.Size() : 0;
  int64_t done = 0, nextReport = 0;
  FieldGatherer fields[kFieldCount];
  for (FieldGatherer& f : fields) f.SetEncoding(encoding);
  Segment segment;
  segment.firstRow = firstRow;
  int64_t segmentText = 0;

  auto finish = [&](uint32_t endRow, bool finished) {
    segment.endRow = endRow;
    if (finished) segment.flags |= kSegmentFinished;
    for (int f = 0; f < kFieldCount; ++f)
      if (!fields[f].WriteSection(segment.firstRow, out, offset, segment.sections[f])) return false;
    segments.push_back(segment);
    segment = Segment();
    segment.firstRow = endRow;
    segmentText = 0;
    return true;
  };

  std::string_view line;
  int64_t start = 0;
  uint32_t r = 0;
  for (; lines.Next(line, start); ++r) {
    if (r == UINT32_MAX) return SegmentsWritten::kReadFailed;  // rows are counted in 32 bits
    rowStarts.push_back(static_cast<uint64_t>(start));
    if (r < firstRow) continue;  // a row of a segment kept from before
    const IndexEntry entry = ParseIndexLine(line);
    for (FieldGatherer& f : fields) f.StartRow(r);
    fields[FieldSlot(kFieldSubjectOnly)].Feed(entry.subject.data(), entry.subject.size());
    fields[FieldSlot(kFieldAuthorOnly)].Feed(entry.author.data(), entry.author.size());
    fields[FieldSlot(kFieldSubjectOnly)].EndRow();
    fields[FieldSlot(kFieldAuthorOnly)].EndRow();
    const MessagePlace place = PlaceOfMessage(entry.offset, entry.length, dataSize);
    if (place.wantedEnd > dataSize) segment.flags |= kSegmentReachesPastData;
    if (!place.empty()) {
      FieldGatherer& message = fields[FieldSlot(kFieldEntireMessage)];
      if (!data.ForEachPiece(place.begin, place.end, [&](const char* bytes, size_t n) {
            message.Feed(bytes, n);
          }))
        return SegmentsWritten::kReadFailed;
      message.EndRow();
      segmentText += place.end - place.begin;
      done += place.end - place.begin;
    }
    if (options.progress && done >= nextReport) {
      if (!options.progress(done, dataSize)) return SegmentsWritten::kCancelled;
      nextReport = done + kProgressEvery;
    }
    size_t memory = 0;
    for (const FieldGatherer& f : fields) memory += f.MemoryBytes();
    if ((segmentText >= options.segmentTextBytes || memory >= kSegmentMemory) &&
        !finish(r + 1, true))
      return SegmentsWritten::kWriteFailed;
  }
  if (lines.Failed()) return SegmentsWritten::kReadFailed;
  if (r < firstRow) return SegmentsWritten::kReadFailed;  // fewer rows than the kept segments
  if (segment.firstRow < r && !finish(r, false)) return SegmentsWritten::kWriteFailed;
  if (options.progress && !options.progress(done, dataSize)) return SegmentsWritten::kCancelled;
  return SegmentsWritten::kDone;
}

}  // namespace sorvane::trigram

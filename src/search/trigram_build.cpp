// Gathering trigrams per field and writing segments.
//
// The message text's trigrams are most of the work, done by up to four threads (one per core)
// a batch of message text at a time, while this thread reads the next batch and gathers the
// subjects and authors. Each thread folds and picks the trigrams of its part of the batch, then
// gathers the rows of its share of all trigrams (shared out by a hash) from every part. Every
// trigram's rows are gathered by one thread only, so the sections merge by key into the same
// bytes whatever the number of threads.
#include "search/trigram_build.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "archive/index_line.h"
#include "base/ansi_case.h"
#include "base/thread_priority.h"
#include "base/unicode_text.h"
#include "search/posting_list.h"
#include "search/query_match.h"

namespace sorvane::trigram {

namespace {

// The progress hears from the build after this much message text.
constexpr int64_t kProgressEvery = int64_t{4} << 20;
// A segment also ends when its gathered postings grow this large (text with very many distinct
// trigrams), which bounds the memory a build needs.
constexpr size_t kSegmentMemory = size_t{192} << 20;
// Message text handed to the gatherers at a time, and the most threads that gather it.
constexpr size_t kBatchText = size_t{2} << 20;
constexpr int kMostThreads = 4;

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

// Bytes of UTF-8 TEXT up to the start of a last character that more bytes could still
// complete: text cut there folds as it would whole.
size_t WholeCharacters(std::string_view text) {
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

// TEXT folded for its trigrams: Windows-1252 by kUpperAnsi, UTF-8 by Unicode's simple case
// folding (a character cut at its end counts as it stands).
void AppendFolded(std::string_view text, ForumEncoding encoding, std::string& out) {
  if (encoding == ForumEncoding::kUtf8) {
    AppendFoldedUtf8(text, out);
    return;
  }
  for (char c : text) out.push_back(static_cast<char>(kUpperAnsi[static_cast<unsigned char>(c)]));
}

// One share of a field's posting lists, in key order, each list's rows less the segment's first
// row encoded one after the other.
struct EncodedLists {
  std::vector<uint32_t> keys;
  std::vector<uint64_t> ends;  // where each key's list ends in postings
  std::string postings;
};

// A stream of trigram keys for a gatherer: each row's keys follow a mark with the row.
class KeyStream {
 public:
  static constexpr uint32_t kMark = 0xFFFFFFFF;  // keys are 24 bits

  void Clear() { size_ = 0; }
  size_t Size() const { return size_; }
  const uint32_t* Data() const { return data_.get(); }
  // Room for COUNT more words, written through At and counted by Grow.
  void Reserve(size_t count) {
    if (size_ + count <= capacity_) return;
    const size_t capacity = std::max(size_ + count, capacity_ * 2);
    std::unique_ptr<uint32_t[]> data(new uint32_t[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_ * sizeof(uint32_t));
    data_ = std::move(data);
    capacity_ = capacity;
  }
  uint32_t* At() { return data_.get() + size_; }
  void Grow(size_t count) { size_ += count; }
  void Mark(uint32_t row) {
    Reserve(2);
    data_[size_++] = kMark;
    data_[size_++] = row;
  }

 private:
  std::unique_ptr<uint32_t[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// A hash of a trigram apart from the gatherers' table's (whose high bits a share would fix):
// which of SHARES gatherers gathers it.
uint32_t ShareOf(uint32_t key, uint32_t shares) {
  return static_cast<uint32_t>((uint64_t{key * 0x85EBCA6Bu} * shares) >> 32);
}

// Picks out of a row's text, folded, the trigrams a gatherer must look up, each into the stream
// of its share. Most trigrams of a text come again soon in the same row: a small table of the ones
// just seen leaves those out.
class TrigramPicker {
 public:
  void SetEncoding(ForumEncoding encoding) { encoding_ = encoding; }

  void StartRow(uint32_t row, KeyStream* streams, uint32_t shares) {
    row_ = row;
    rolling_ = 0;
    have_ = 0;
    for (uint32_t s = 0; s < shares; ++s) streams[s].Mark(row);
  }

  // A row's text goes on here after PICKER had its start.
  void ContinueFrom(const TrigramPicker& picker) {
    row_ = picker.row_;
    rolling_ = picker.rolling_;
    have_ = picker.have_;
  }

  // Text of the row in its encoding, in pieces cut between characters.
  void Take(const char* bytes, size_t count, KeyStream* streams, uint32_t shares) {
    if (encoding_ == ForumEncoding::kUtf8) {
      folded_.clear();
      AppendFoldedUtf8(std::string_view(bytes, count), folded_);
      Pick(folded_.data(), folded_.size(), streams, shares, [](unsigned char b) { return b; });
    } else {
      Pick(bytes, count, streams, shares, [](unsigned char b) { return kUpperAnsi[b]; });
    }
  }

  // Text of the row folded already (a subject or author).
  void TakeFolded(std::string_view folded, KeyStream* streams, uint32_t shares) {
    Pick(folded.data(), folded.size(), streams, shares, [](unsigned char b) { return b; });
  }

 private:
  template <typename Fold>
  void Pick(const char* bytes, size_t count, KeyStream* streams, uint32_t shares, Fold fold) {
    switch (shares) {
      case 1: return Pick<1>(bytes, count, streams, fold);
      case 2: return Pick<2>(bytes, count, streams, fold);
      case 3: return Pick<3>(bytes, count, streams, fold);
      default: return Pick<kMostThreads>(bytes, count, streams, fold);
    }
  }

  // The number of shares fixed, so that each share's place stays in a register.
  template <uint32_t kShares, typename Fold>
  void Pick(const char* bytes, size_t count, KeyStream* streams, Fold fold) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + count;
    uint32_t rolling = rolling_;
    for (; have_ < 2 && p < end; ++p, ++have_) rolling = (rolling << 8) | fold(*p);
    uint32_t* out[kShares];
    for (uint32_t s = 0; s < kShares; ++s) {
      streams[s].Reserve(static_cast<size_t>(end - p));
      out[s] = streams[s].At();
    }
    const uint64_t row = static_cast<uint64_t>(row_) << 24;
    // Without a branch: whether a trigram was seen just before, and whose share it is, are
    // toss-ups the processor would guess wrong half the time. Each key is written to every
    // share's next place, and kept by the one it belongs to.
    for (; p < end; ++p) {
      rolling = ((rolling << 8) | fold(*p)) & 0xFFFFFF;
      uint64_t& recent = recent_[(rolling * 2654435761u) >> (32 - kRecentBits)];
      const uint64_t tag = row | rolling;
      const uint32_t share = kShares == 1 ? 0 : ShareOf(rolling, kShares);
      const bool fresh = recent != tag;
      recent = tag;
      for (uint32_t s = 0; s < kShares; ++s) {
        *out[s] = rolling;
        out[s] += fresh & (share == s);
      }
    }
    for (uint32_t s = 0; s < kShares; ++s) streams[s].Grow(static_cast<size_t>(out[s] - streams[s].At()));
    rolling_ = rolling;
  }

  static constexpr unsigned kRecentBits = 12;
  // row << 24 | key of the trigrams seen last
  std::vector<uint64_t> recent_ = std::vector<uint64_t>(size_t{1} << kRecentBits, ~uint64_t{0});
  uint32_t row_ = 0;
  uint32_t rolling_ = 0;
  uint32_t have_ = 0;
  ForumEncoding encoding_ = ForumEncoding::kWindows1252;
  std::string folded_;  // scratch
};

// The rows that hold each trigram of one field (or of a share of its trigrams), gathered from
// streams of keys. Each trigram has a list of row steps (varints, never 0) in a chain of
// chunks of growing size in one arena; a hash table finds a trigram's list. A row that holds a
// trigram twice is counted once. Aligned to a cache line: the gatherers of one crew, side by
// side, would slow each other down.
class alignas(64) FieldGatherer {
 public:
  FieldGatherer() { Clear(); }

  // The keys of STREAM (marks and keys), in rows from the last one gathered on.
  void Gather(const KeyStream& stream) {
    const uint32_t* words = stream.Data();
    const size_t n = stream.Size();
    for (size_t i = 0; i < n; ++i) {
      if (words[i] == KeyStream::kMark) {
        row_ = words[++i];
        continue;
      }
      // The slot of a key a little ahead is fetched while this one is looked up (a mark or
      // row there fetches a slot for nothing).
      if (i + kAhead < n) __builtin_prefetch(&slots_[(words[i + kAhead] * 2654435761u) >> shift_]);
      Add(words[i]);
    }
  }

  // A measure of the memory the lists take that is the same however the trigrams are shared
  // out, so that segments end at the same rows whatever the number of threads.
  size_t MemoryFigure() const { return chunkBytes_ + lists_.size() * kListFigure; }

  // The lists of rows FIRSTROW.. into OUT; empties the gatherer.
  void TakeLists(uint32_t firstRow, EncodedLists& out);

  void Clear() {
    arena_.Clear();
    lists_.clear();
    slots_.assign(size_t{1} << 12, 0);
    shift_ = 32 - 12;
    chunkBytes_ = 0;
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
  // A list's entry, its slots in the hash table (at most four once it has grown) and more.
  static constexpr size_t kListFigure = sizeof(List) + 4 * sizeof(uint64_t);

  // 8, 32, 128, 512, then 2048 bytes for every further chunk.
  static uint32_t ChunkBytes(uint32_t ordinal) { return ordinal < 4 ? 8u << (2 * ordinal) : 2048; }

  uint32_t NewChunk(uint32_t bytes) {
    const uint32_t at = arena_.Allocate(4 + bytes);
    std::memset(arena_.At(at), 0, 4);
    chunkBytes_ += 4 + bytes;
    return at;
  }

  void Add(uint32_t key) {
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
  // How far ahead of its look-up a key's slot is fetched.
  static constexpr size_t kAhead = 8;
  unsigned shift_ = 20;
  uint32_t row_ = 0;
  size_t chunkBytes_ = 0;
};

void FieldGatherer::TakeLists(uint32_t firstRow, EncodedLists& out) {
  // Key and list number in one number sort faster than list numbers by their keys.
  std::vector<uint64_t> order(lists_.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = uint64_t{lists_[i].key} << 32 | i;
  std::sort(order.begin(), order.end());
  out.keys.clear();
  out.ends.clear();
  out.postings.clear();
  out.keys.reserve(order.size());
  out.ends.reserve(order.size());
  out.postings.reserve(chunkBytes_);
  std::vector<uint32_t> rows;
  for (uint64_t o : order) {
    const List& list = lists_[static_cast<uint32_t>(o)];
    RowsOf(list, firstRow, rows);
    EncodePostings(rows, out.postings);
    out.keys.push_back(list.key);
    out.ends.push_back(out.postings.size());
  }
  Clear();
}

// Writes a field's section of a segment from the shares of its lists, PARTS (whose keys are
// apart), to OUT at OFFSET (advanced); false when a write failed.
bool WriteSection(const std::vector<const EncodedLists*>& parts, File& out, uint64_t& offset,
                  Section& section) {
  size_t total = 0, postingBytes = 0;
  for (const EncodedLists* p : parts) {
    total += p->keys.size();
    postingBytes += p->postings.size();
  }
  std::string postings, directory, heads;
  postings.reserve(postingBytes);
  directory.reserve(total * 3);
  std::vector<size_t> next(parts.size(), 0);
  uint32_t previousKey = 0;
  for (size_t i = 0; i < total; ++i) {
    // The share whose next key is lowest.
    size_t from = parts.size();
    for (size_t p = 0; p < parts.size(); ++p) {
      if (next[p] == parts[p]->keys.size()) continue;
      if (from == parts.size() || parts[p]->keys[next[p]] < parts[from]->keys[next[from]]) from = p;
    }
    const EncodedLists& part = *parts[from];
    const size_t n = next[from]++;
    const uint32_t key = part.keys[n];
    if (i % kBlockEntries == 0) {
      AppendU32(heads, key);
      AppendU32(heads, static_cast<uint32_t>(directory.size()));
      AppendU64(heads, postings.size());
      previousKey = key;
    }
    const uint64_t begin = n == 0 ? 0 : part.ends[n - 1];
    postings.append(part.postings, begin, part.ends[n] - begin);
    AppendVarint(directory, key - previousKey);
    AppendVarint(directory, part.ends[n] - begin);
    previousKey = key;
  }
  section.offset = offset;
  section.postingBytes = postings.size();
  section.directoryBytes = directory.size();
  section.headCount = static_cast<uint32_t>(heads.size() / kHeadBytes);
  section.trigrams = static_cast<uint32_t>(total);
  if (!out.WriteAll(postings) || !out.WriteAll(directory) || !out.WriteAll(heads)) return false;
  offset += postings.size() + directory.size() + heads.size();
  return true;
}

// Rows read for the gatherers: their folded subjects and authors, and their message text as
// it stands, a piece per row (a long message's text may go on in the next batch, cut between
// characters).
struct Batch {
  struct Piece {
    uint32_t row;
    uint32_t end;  // in text
    bool startsRow;
  };
  std::vector<uint32_t> rows;
  std::vector<uint32_t> subjectEnds, authorEnds;
  std::string subjects, authors;
  std::vector<Piece> pieces;
  std::string text;
  uint32_t endRow = 0;       // one past the last row whose text is all here
  bool endsAtRow = true;     // false when the last row's text goes on in the next batch
  bool endsSegment = false;  // the segment's message text is complete with it
  bool reachesPastData = false;
  int64_t messageBytes = 0;  // of the data file, for the rows that end here

  bool empty() const { return rows.empty() && pieces.empty(); }
  void clear() {
    rows.clear();
    subjectEnds.clear();
    authorEnds.clear();
    subjects.clear();
    authors.clear();
    pieces.clear();
    text.clear();
    endRow = 0;
    endsAtRow = true;
    endsSegment = reachesPastData = false;
    messageBytes = 0;
  }
};

// The message text's trigrams, gathered by a crew of as many threads as shares (none when
// there is one share: the caller's thread does the work). For each batch each thread first
// picks the trigrams of its part of the text into a stream per share; once all have, each
// gathers its own share from every part's stream, in the order of the text.
class MessageCrew {
 public:
  MessageCrew(int shares, ForumEncoding encoding, bool lowPriority)
      : shares_(static_cast<size_t>(shares)),
        pickers_(shares_),
        streams_(shares_ * shares_),
        gatherers_(shares_),
        parts_(shares_),
        slices_(shares_ + 1, 0) {
    for (TrigramPicker& picker : pickers_) picker.SetEncoding(encoding);
    if (shares_ == 1) return;
    try {
      for (size_t i = 0; i < shares_; ++i)
        threads_.emplace_back(&MessageCrew::Work, this, i, lowPriority);
    } catch (const std::system_error&) {
      // Without its threads the crew does the same work on the caller's thread.
      Stop();
    }
  }
  ~MessageCrew() { Stop(); }
  MessageCrew(const MessageCrew&) = delete;
  MessageCrew& operator=(const MessageCrew&) = delete;

  // Starts gathering BATCH, which must stay as it is until Wait.
  void Gather(const Batch& batch) {
    Slice(batch);
    Start(Job::kGather, &batch, 0);
  }
  // Starts taking the lists of rows FIRSTROW.. into Parts().
  void TakeLists(uint32_t firstRow) { Start(Job::kTakeLists, nullptr, firstRow); }

  // Until the work started is done; throws std::bad_alloc when a thread ran out of memory.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    if (outOfMemory_) throw std::bad_alloc();
  }

  size_t MemoryFigure() const {
    size_t figure = 0;
    for (const FieldGatherer& g : gatherers_) figure += g.MemoryFigure();
    return figure;
  }

  std::vector<EncodedLists>& Parts() { return parts_; }

 private:
  enum class Job { kGather, kTakeLists };

  // Cuts BATCH's pieces into one part per thread, of about equal text, at the starts of rows.
  // A row whose text goes on from the batch before is picked on from where it was left.
  void Slice(const Batch& batch) {
    const size_t count = batch.pieces.size();
    size_t piece = 0;
    for (size_t t = 0; t < shares_; ++t) {
      slices_[t] = piece;
      const uint64_t target = uint64_t{batch.text.size()} * (t + 1) / shares_;
      while (piece < count && (t + 1 == shares_ || batch.pieces[piece].end <= target ||
                               !batch.pieces[piece].startsRow))
        ++piece;
    }
    slices_[shares_] = count;
    if (count > 0 && !batch.pieces[0].startsRow && lastPicker_ != 0)
      pickers_[0].ContinueFrom(pickers_[lastPicker_]);
    for (size_t t = 0; t < shares_; ++t)
      if (slices_[t] < slices_[t + 1]) lastPicker_ = t;
  }

  void Start(Job job, const Batch* batch, uint32_t firstRow) {
    if (threads_.empty()) {
      for (size_t i = 0; i < shares_; ++i) Pick(i, job, batch);
      for (size_t i = 0; i < shares_; ++i) Gather(i, job, firstRow);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      batch_ = batch;
      firstRow_ = firstRow;
      pending_ = threads_.size();
      picking_ = threads_.size();
      ++generation_;
    }
    started_.notify_all();
  }

  // Thread T's part of the batch into its streams.
  void Pick(size_t t, Job job, const Batch* batch) {
    if (job != Job::kGather) return;
    KeyStream* streams = &streams_[t * shares_];
    for (size_t s = 0; s < shares_; ++s) streams[s].Clear();
    const auto shares = static_cast<uint32_t>(shares_);
    for (size_t i = slices_[t]; i < slices_[t + 1]; ++i) {
      const Batch::Piece& piece = batch->pieces[i];
      const uint32_t begin = i == 0 ? 0 : batch->pieces[i - 1].end;
      if (piece.startsRow) pickers_[t].StartRow(piece.row, streams, shares);
      pickers_[t].Take(batch->text.data() + begin, piece.end - begin, streams, shares);
    }
  }

  // Share S from every part's streams, or its lists.
  void Gather(size_t s, Job job, uint32_t firstRow) {
    if (job == Job::kTakeLists) {
      gatherers_[s].TakeLists(firstRow, parts_[s]);
      return;
    }
    for (size_t t = 0; t < shares_; ++t) gatherers_[s].Gather(streams_[t * shares_ + s]);
  }

  void Work(size_t t, bool lowPriority) {
    if (lowPriority) LowerThisThreadsPriority();
    uint64_t seen = 0;
    for (;;) {
      Job job;
      const Batch* batch;
      uint32_t firstRow;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        started_.wait(lock, [&] { return generation_ != seen || stopping_; });
        if (stopping_) return;
        seen = generation_;
        job = job_;
        batch = batch_;
        firstRow = firstRow_;
      }
      bool failed = false;
      try {
        Pick(t, job, batch);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      bool gather;
      {
        // Every part is picked before any share is gathered.
        std::unique_lock<std::mutex> lock(mutex_);
        outOfMemory_ = outOfMemory_ || failed;
        if (--picking_ == 0) picked_.notify_all();
        picked_.wait(lock, [this] { return picking_ == 0; });
        gather = !outOfMemory_;
      }
      try {
        if (gather) Gather(t, job, firstRow);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        outOfMemory_ = outOfMemory_ || failed;
        --pending_;
      }
      done_.notify_all();
    }
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  const size_t shares_;
  std::vector<TrigramPicker> pickers_;
  std::vector<KeyStream> streams_;  // part t's stream for share s at t * shares_ + s
  std::vector<FieldGatherer> gatherers_;
  std::vector<EncodedLists> parts_;
  std::vector<size_t> slices_;  // part t's pieces: [slices_[t], slices_[t + 1])
  size_t lastPicker_ = 0;       // the part that picked the last piece so far
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable started_, picked_, done_;
  uint64_t generation_ = 0;
  size_t pending_ = 0;
  size_t picking_ = 0;
  Job job_ = Job::kGather;
  const Batch* batch_ = nullptr;
  uint32_t firstRow_ = 0;
  bool stopping_ = false;
  bool outOfMemory_ = false;
};

// One field of every row (subject or author), gathered on the caller's thread.
class RowFieldGatherer {
 public:
  void Row(uint32_t row, const char* folded, size_t count) {
    stream_.Clear();
    picker_.StartRow(row, &stream_, 1);
    picker_.TakeFolded(std::string_view(folded, count), &stream_, 1);
    gatherer_.Gather(stream_);
  }
  size_t MemoryFigure() const { return gatherer_.MemoryFigure(); }
  void TakeLists(uint32_t firstRow, EncodedLists& out) { gatherer_.TakeLists(firstRow, out); }

 private:
  TrigramPicker picker_;
  KeyStream stream_;
  FieldGatherer gatherer_;
};

int ThreadsFor(const TrigramBuildOptions& options) {
  if (options.threads > 0) return std::min(options.threads, kMostThreads);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

}  // namespace

SegmentsWritten WriteSegments(IndexLineStream& lines, DataWindow& data, uint32_t firstRow,
                              ForumEncoding encoding, const TrigramBuildOptions& options,
                              File& out, uint64_t& offset,
                              std::vector<Segment>& segments, std::vector<uint64_t>& rowStarts) {
  const int64_t dataSize = data.IsOpen() ? data.Size() : 0;
  int64_t done = 0, nextReport = 0;
  // The batch the crew gathers, and the one being read meanwhile (made before the crew, which
  // must stop reading them before they go).
  Batch gathering, reading;
  MessageCrew crew(ThreadsFor(options), encoding, options.lowPriority);
  RowFieldGatherer subjects, authors;
  Segment segment;
  segment.firstRow = firstRow;
  // Message text of the segment's rows handed to the crew (reading's rows are apart).
  int64_t segmentText = 0;

  // Ends the segment at ENDROW once the crew has gathered everything before it.
  auto finish = [&](uint32_t endRow, bool finished) {
    segment.endRow = endRow;
    if (finished) segment.flags |= kSegmentFinished;
    crew.TakeLists(segment.firstRow);
    EncodedLists subjectLists, authorLists;
    subjects.TakeLists(segment.firstRow, subjectLists);
    authors.TakeLists(segment.firstRow, authorLists);
    crew.Wait();
    std::vector<const EncodedLists*> messageLists;
    for (const EncodedLists& part : crew.Parts()) messageLists.push_back(&part);
    if (!WriteSection({&subjectLists}, out, offset, segment.sections[0]) ||
        !WriteSection({&authorLists}, out, offset, segment.sections[1]) ||
        !WriteSection(messageLists, out, offset, segment.sections[2]))
      return false;
    segments.push_back(segment);
    segment = Segment();
    segment.firstRow = endRow;
    return true;
  };

  // Once the crew has gathered the batch before, ends the segment after it if that is due,
  // and hands the batch read over to the crew.
  auto hand = [&] {
    crew.Wait();
    if (!gathering.empty() && gathering.endsAtRow &&
        (gathering.endsSegment ||
         crew.MemoryFigure() + subjects.MemoryFigure() + authors.MemoryFigure() >= kSegmentMemory)) {
      if (!finish(gathering.endRow, true)) return false;
      segmentText = 0;
    }
    std::swap(gathering, reading);
    reading.clear();
    if (gathering.empty()) return true;
    // The rows after a batch that ends its segment begin the next one.
    segmentText = gathering.endsSegment ? 0 : segmentText + gathering.messageBytes;
    if (gathering.reachesPastData) segment.flags |= kSegmentReachesPastData;
    crew.Gather(gathering);
    // The subjects and authors meanwhile, on this thread.
    uint32_t subjectBegin = 0, authorBegin = 0;
    for (size_t i = 0; i < gathering.rows.size(); ++i) {
      const uint32_t row = gathering.rows[i];
      subjects.Row(row, gathering.subjects.data() + subjectBegin, gathering.subjectEnds[i] - subjectBegin);
      authors.Row(row, gathering.authors.data() + authorBegin, gathering.authorEnds[i] - authorBegin);
      subjectBegin = gathering.subjectEnds[i];
      authorBegin = gathering.authorEnds[i];
    }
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
    reading.rows.push_back(r);
    AppendFolded(entry.subject, encoding, reading.subjects);
    reading.subjectEnds.push_back(static_cast<uint32_t>(reading.subjects.size()));
    AppendFolded(entry.author, encoding, reading.authors);
    reading.authorEnds.push_back(static_cast<uint32_t>(reading.authors.size()));
    const MessagePlace place = PlaceOfMessage(entry.offset, entry.length, dataSize);
    if (place.wantedEnd > dataSize) reading.reachesPastData = true;
    if (!place.empty()) {
      bool startsRow = true;
      bool handed = true;
      size_t rowBegin = reading.text.size();
      std::string rest;
      if (!data.ForEachPiece(place.begin, place.end, [&](const char* bytes, size_t n) {
            if (!handed) return;
            reading.text.append(bytes, n);
            if (reading.text.size() < kBatchText) return;
            // A long message goes on in the next batch, from the start of a character cut here.
            size_t cut = reading.text.size();
            if (encoding == ForumEncoding::kUtf8)
              cut = rowBegin + WholeCharacters(std::string_view(reading.text).substr(rowBegin));
            rest.assign(reading.text, cut, std::string::npos);
            reading.text.resize(cut);
            reading.pieces.push_back({r, static_cast<uint32_t>(cut), startsRow});
            reading.endsAtRow = false;
            startsRow = false;
            handed = hand();
            reading.text = rest;
            rowBegin = 0;
          }))
        return SegmentsWritten::kReadFailed;
      if (!handed) return SegmentsWritten::kWriteFailed;
      reading.pieces.push_back({r, static_cast<uint32_t>(reading.text.size()), startsRow});
      reading.messageBytes += place.end - place.begin;
      done += place.end - place.begin;
    }
    reading.endRow = r + 1;
    if (options.progress && done >= nextReport) {
      if (!options.progress(done, dataSize)) return SegmentsWritten::kCancelled;
      nextReport = done + kProgressEvery;
    }
    if (segmentText + reading.messageBytes >= options.segmentTextBytes) reading.endsSegment = true;
    if ((reading.endsSegment || reading.text.size() >= kBatchText) && !hand())
      return SegmentsWritten::kWriteFailed;
  }
  if (lines.Failed()) return SegmentsWritten::kReadFailed;
  if (r < firstRow) return SegmentsWritten::kReadFailed;  // fewer rows than the kept segments
  // The last batch read, then the last one gathered.
  if (!hand() || !hand()) return SegmentsWritten::kWriteFailed;
  if (segment.firstRow < r && !finish(r, false)) return SegmentsWritten::kWriteFailed;
  if (options.progress && !options.progress(done, dataSize)) return SegmentsWritten::kCancelled;
  return SegmentsWritten::kDone;
}

}  // namespace sorvane::trigram

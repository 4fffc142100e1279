// Spans of messages, the data file's bytes and the ordered scan.
#include "search/message_scan.h"

#include <algorithm>
#include <new>
#include <utility>

#include "search/forum_rows.h"

namespace sorvane {

namespace {

// The longest read: a run of adjoining messages is read in pieces of about this size (a longer
// message is still read whole). Small enough for the processor's cache, large enough that a
// read costs little beside its bytes.
constexpr int64_t kLongestRead = int64_t{256} << 10;

// Messages this close together are read with one read: the bytes in between cost less than
// another call to the system (two under Wine, a seek and a read). Measured on candidates an
// index names, gaps of 16 to 64 KB did best; longer ones read more than they save.
constexpr int64_t kGapWorthReading = int64_t{32} << 10;

constexpr int64_t kNowhere = INT64_MAX;

}  // namespace

MessageSpan SpanOf(int64_t offset, int64_t length, int64_t fileSize) {
  const MessagePlace place = PlaceOfMessage(offset, length, fileSize);
  MessageSpan span;
  span.indexLength = length;
  span.begin = place.begin;
  span.end = place.end;
  return span;
}

char* ReadBuffer::Reserve(size_t size) {
  if (size > capacity_) {
    bytes_.reset();
    capacity_ = 0;
    bytes_.reset(new (std::nothrow) char[size]);
    if (!bytes_) return nullptr;
    capacity_ = size;
  }
  return bytes_.get();
}

DataFileBytes::DataFileBytes(File& file, ReadBuffer& buffer)
    : file_(file), size_(file_.Size()), buffer_(buffer) {
  if (size_ < 0) size_ = 0;
}

int64_t DataFileBytes::LongestRange() const { return kLongestRead; }

int64_t DataFileBytes::GapWorthReading() const { return kGapWorthReading; }

std::string_view DataFileBytes::Range(int64_t begin, int64_t end) {
  if (begin < 0 || end <= begin) return {};
  const uint64_t wanted = static_cast<uint64_t>(end - begin);
  // A message too large for memory (or past a 32-bit address space) matches nothing.
  char* bytes = wanted == static_cast<size_t>(wanted) ? buffer_.Reserve(static_cast<size_t>(wanted))
                                                      : nullptr;
  if (!bytes) {
    failed_ = true;
    return {};
  }
  // Runs come in the order of the file: most reads go on where the last one stopped.
  const int64_t got = file_.ReadFrom(begin, bytes, static_cast<size_t>(wanted));
  if (got < 0) {
    failed_ = true;
    return {};
  }
  return std::string_view(bytes, static_cast<size_t>(got));
}

std::string_view MemoryBytes::Range(int64_t begin, int64_t end) {
  if (begin < 0 || end <= begin || static_cast<uint64_t>(begin) >= bytes_.size()) return {};
  return bytes_.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

bool MessageScanner::Scan(const MessageSpan* spans, size_t count, MessageBytes& bytes,
                          std::vector<char>& matched, const ScanPause& pause,
                          std::vector<uint64_t>* held) {
  matched.assign(count, 0);
  if (held) held->assign(count, 0);
  order_.clear();
  for (size_t i = 0; i < count; ++i)
    if (!spans[i].empty()) order_.push_back(static_cast<uint32_t>(i));
  // An index in the order of its data needs no sorting; any other is visited in that order.
  auto byBegin = [spans](uint32_t a, uint32_t b) { return spans[a].begin < spans[b].begin; };
  if (!std::is_sorted(order_.begin(), order_.end(), byBegin))
    std::stable_sort(order_.begin(), order_.end(), byBegin);

  // Adjoining, overlapping or nearby messages form one run, read (or looked at) as one range;
  // the bytes between them are read but belong to no message.
  runs_.clear();
  const int64_t longest = bytes.LongestRange();
  const int64_t gap = bytes.GapWorthReading();
  for (size_t k = 0; k < order_.size(); ++k) {
    const MessageSpan& s = spans[order_[k]];
    if (!runs_.empty()) {
      Run& run = runs_.back();
      const bool adjoins = s.begin - run.end <= gap;
      const int64_t grown = std::max(run.end, s.end);
      if (adjoins && grown - run.begin <= longest) {
        run.last = k + 1;
        run.end = grown;
        continue;
      }
    }
    runs_.push_back(Run{k, k + 1, s.begin, s.end});
  }

  for (const Run& run : runs_)
    if (!ScanRun(run, spans, bytes, matched, pause, held)) return false;
  return true;
}

bool MessageScanner::ScanRun(const Run& run, const MessageSpan* spans, MessageBytes& bytes,
                             std::vector<char>& matched, const ScanPause& pause,
                             std::vector<uint64_t>* held) {
  const std::string_view text = bytes.Range(run.begin, run.end);
  const int64_t available = run.begin + static_cast<int64_t>(text.size());
  cursors_.assign(matcher_.words().size(), Cursor{kNowhere, kNowhere, 0});
  utf8Cursors_.assign(utf8_->words().size(), Cursor{kNowhere, kNowhere, 0});

  for (size_t k = run.first; k < run.last; ++k) {
    const uint32_t i = order_[k];
    const MessageSpan& s = spans[i];
    const QueryMatcher& matcher = s.utf8 ? *utf8_ : matcher_;
    const std::vector<FoldedWord>& words = matcher.words();
    std::vector<Cursor>& cursors = s.utf8 ? utf8Cursors_ : cursors_;
    // Positions from here on count from the start of the run's text.
    const int64_t b = s.begin - run.begin;
    const int64_t e = std::min(s.end, available) - run.begin;
    if (e > b) {
      auto occurs = [&](size_t w) {
        Cursor& c = cursors[w];
        // A cursor looked for from at or before B, that found nothing before B, still tells
        // where the word next occurs.
        if (c.from > b || c.at < b) {
          size_t length = 0;
          const size_t at = words[w].FindIn(text, static_cast<size_t>(b), &length);
          c.from = b;
          c.at = at == std::string_view::npos ? kNowhere : static_cast<int64_t>(at);
          c.length = static_cast<int64_t>(length);
        }
        return c.at != kNowhere && c.at + c.length <= e;
      };
      if (held) {
        uint64_t mask = 0;
        for (size_t w = 0; w < words.size() && w < kMostHeldWords; ++w)
          if (occurs(w)) mask |= uint64_t{1} << w;
        (*held)[i] = mask;
        matched[i] = matcher.Combine([&](size_t w) {
          return w < kMostHeldWords ? (mask >> w & 1) != 0 : occurs(w);
        });
      } else {
        matched[i] = matcher.Combine(occurs);
      }
    }
    if (!pause(s.end - s.begin)) return false;
  }
  return true;
}

}  // namespace sorvane

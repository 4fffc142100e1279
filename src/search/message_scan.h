// The whole-message scan of one forum: where each message of the index lies in the data file,
// the data file's bytes (read a range at a time), and the test of every message
// against a query in the order of their bytes, so that an index pointing anywhere costs no
// more than reading each of its messages once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "search/query_match.h"

namespace sorvane {

// A message as its index line places it: the bytes [begin, end) of the data file, 0-based and
// cut to the file (empty when none of them exists), and the length the line gives, which the
// progress counts whatever exists.
struct MessageSpan {
  int64_t begin = 0;
  int64_t end = 0;
  int64_t indexLength = 0;
  bool utf8 = false;  // the message's text is UTF-8: the scanner's UTF-8 matcher tests it
  bool empty() const { return end <= begin; }
};

// The span of the message at 1-based OFFSET with LENGTH bytes, in a file of FILESIZE bytes:
// the bytes OFFSET .. OFFSET + LENGTH - 1 that exist.
MessageSpan SpanOf(int64_t offset, int64_t length, int64_t fileSize);

// The bytes of a data file, a range at a time.
class MessageBytes {
 public:
  virtual ~MessageBytes() = default;
  // The bytes [BEGIN, END) of the file, valid until the next call; fewer when the file turned
  // out shorter or could not be read.
  virtual std::string_view Range(int64_t begin, int64_t end) = 0;
  // The longest range worth asking for at once (reading needs a buffer that long).
  virtual int64_t LongestRange() const = 0;
  // The most bytes between two messages worth reading through, with both, rather than asking
  // for the second one apart: 0 where a range costs nothing beyond its bytes.
  virtual int64_t GapWorthReading() const { return 0; }
};

// Memory for reads, kept from one read (and one forum) to the next: allocating it afresh costs
// more than the read under Wine, whose large blocks come straight from the system.
class ReadBuffer {
 public:
  // Room for SIZE bytes, or null when there is not that much memory.
  char* Reserve(size_t size);

 private:
  std::unique_ptr<char[]> bytes_;  // never cleared
  size_t capacity_ = 0;
};

// A data file read a range at a time into a buffer, in pieces small enough to stay in the
// processor's cache between the read and the scan.
class DataFileBytes : public MessageBytes {
 public:
  // Reads FILE, which must outlive this.
  DataFileBytes(File& file, ReadBuffer& buffer);
  int64_t size() const { return size_; }
  std::string_view Range(int64_t begin, int64_t end) override;
  int64_t LongestRange() const override;
  int64_t GapWorthReading() const override;
  // Whether a range could not be read whole: a read failed, or a message was too large for
  // memory (it then matches nothing).
  bool Failed() const { return failed_; }

 private:
  File& file_;
  int64_t size_;
  ReadBuffer& buffer_;
  bool failed_ = false;
};

// Bytes held in memory (tests and benchmarks).
class MemoryBytes : public MessageBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Range(int64_t begin, int64_t end) override;
  int64_t LongestRange() const override { return INT64_MAX; }

 private:
  std::string_view bytes_;
};

// Called after each message scanned with its byte count; false stops the scan.
using ScanPause = std::function<bool(int64_t bytes)>;

// Tests messages against a query, visiting them in the order of their bytes. Each query word
// remembers where it next occurs, so a word is looked for at most once over the bytes of a
// run of adjoining messages, however many messages the run holds.
class MessageScanner {
 public:
  // MATCHER tests the messages; with UTF8, that one tests the spans marked UTF-8 (a forum's
  // texts are of one encoding, but Favorites holds messages of both).
  explicit MessageScanner(const QueryMatcher& matcher, const QueryMatcher* utf8 = nullptr)
      : matcher_(matcher), utf8_(utf8 ? utf8 : &matcher) {}

  // MATCHED[i] tells whether SPANS[i] matched, for every i below COUNT. With HELD, every word
  // is looked for in every message, not only as far as the answer needs it, and bit w of
  // HELD[i] tells whether word w (of the first kMostHeldWords) stands in SPANS[i]. False when
  // PAUSE stopped the scan (MATCHED and HELD then hold only part of the answers).
  bool Scan(const MessageSpan* spans, size_t count, MessageBytes& bytes,
            std::vector<char>& matched, const ScanPause& pause,
            std::vector<uint64_t>* held = nullptr);

  static constexpr size_t kMostHeldWords = 64;

 private:
  // Messages ORDER[first, last) as one stretch of bytes [begin, end).
  struct Run {
    size_t first, last;
    int64_t begin, end;
  };
  bool ScanRun(const Run& run, const MessageSpan* spans, MessageBytes& bytes,
               std::vector<char>& matched, const ScanPause& pause, std::vector<uint64_t>* held);

  const QueryMatcher& matcher_;
  const QueryMatcher* utf8_;
  std::vector<uint32_t> order_;
  std::vector<Run> runs_;
  // Per word: the run position it was last looked for from, and where it occurs from there
  // (and how many bytes it takes there).
  struct Cursor {
    int64_t from;
    int64_t at;
    int64_t length;
  };
  std::vector<Cursor> cursors_, utf8Cursors_;
};

}  // namespace sorvane

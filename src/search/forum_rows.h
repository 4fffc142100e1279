// A forum's files as the trigram index's building reads them, front to back: the index file's
// lines with the places where they start, and the data file's bytes, each a block at a time
// (a forum of gigabytes costs a block of each, never the whole file); and where the bytes of a
// row's message lie.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file.h"

namespace sorvane {

// The bytes [begin, end) of the data file (0-based) that exist of the message at 1-based
// OFFSET with LENGTH bytes, and where it would end were the file long enough.
struct MessagePlace {
  int64_t begin = 0;
  int64_t end = 0;
  int64_t wantedEnd = 0;  // 0-based end of the bytes the line asks for (0 when it asks none)
  bool empty() const { return end <= begin; }
};
MessagePlace PlaceOfMessage(int64_t offset, int64_t length, int64_t dataSize);

// The lines of an index file, read front to back (each before its LF; bytes after the last LF
// are no line), with the place in the file where each starts.
class IndexLineStream {
 public:
  IndexLineStream() = default;
  explicit IndexLineStream(File file);

  bool IsOpen() const { return file_.IsOpen(); }

  // The next line and where it starts; false at the end, or when reading failed (Failed).
  bool Next(std::string_view& line, int64_t& start);
  bool Failed() const { return failed_; }

  // Bytes of the file up to and with the LF of the last line returned.
  int64_t RowBytes() const { return rowBytes_; }

 private:
  bool Fill();
  File file_;
  std::string block_;
  size_t used_ = 0;          // bytes of block_ already handed out as lines
  int64_t blockStart_ = 0;   // place of block_[0] in the file
  int64_t rowBytes_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// A data file read in large blocks: rows that follow the file's order read each block once.
class DataWindow {
 public:
  DataWindow() = default;
  explicit DataWindow(File file);

  bool IsOpen() const { return file_.IsOpen(); }
  int64_t Size() const { return size_; }

  // Calls VISIT(const char* bytes, size_t count) for consecutive pieces of the bytes
  // [BEGIN, END), which must lie in the file; false when a read failed.
  template <typename Visit>
  bool ForEachPiece(int64_t begin, int64_t end, Visit&& visit) {
    while (begin < end) {
      if (!Load(begin)) return false;
      const int64_t stop = std::min(end, blockBegin_ + static_cast<int64_t>(blockSize_));
      visit(block_.get() + (begin - blockBegin_), static_cast<size_t>(stop - begin));
      begin = stop;
    }
    return true;
  }

 private:
  bool Load(int64_t position);
  File file_;
  int64_t size_ = 0;
  std::unique_ptr<char[]> block_;
  size_t blockSize_ = 0;
  int64_t blockBegin_ = -1;
};

}  // namespace sorvane

// A forum's rows as a search reads them, in one place for the trigram index's building and its
// confirmation: the index lines before the last LF, each read as the topic row it makes (the
// line, TAB, the forum number), so that a line short of fields reads the forum number where
// its next field would be; and the data file's bytes that a row's message covers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

class ForumRows {
 public:
  ForumRows() = default;
  ForumRows(std::string indexBytes, int forum);

  // Reads FORUMn.IDX of FOLDER; false when it is missing or cannot be read.
  bool Load(const std::string& folder, int forum);

  int32_t Count() const { return static_cast<int32_t>(starts_.size()) - 1; }
  std::string_view Line(int32_t row) const {
    const size_t start = starts_[static_cast<size_t>(row)];
    return std::string_view(bytes_).substr(start, starts_[static_cast<size_t>(row) + 1] - 1 - start);
  }
  // Field N (1-based) of row ROW's topic row.
  std::string_view Field(int32_t row, int n) const;
  MessagePlace Place(int32_t row, int64_t dataSize) const;
  // The bytes of the index file that hold its rows: up to and with the last LF.
  int64_t RowBytes() const { return rowBytes_; }

 private:
  void Split();
  std::string bytes_;
  std::string forumText_;
  std::vector<size_t> starts_{0};  // where each line starts, and where a next one would
  int64_t rowBytes_ = 0;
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
      const int64_t stop = std::min(end, blockBegin_ + static_cast<int64_t>(block_.size()));
      visit(block_.data() + (begin - blockBegin_), static_cast<size_t>(stop - begin));
      begin = stop;
    }
    return true;
  }

  // The bytes [BEGIN, END) into TEXT; false when a read failed.
  bool Copy(int64_t begin, int64_t end, std::string& text);

 private:
  bool Load(int64_t position);
  File file_;
  int64_t size_ = 0;
  std::string block_;
  int64_t blockBegin_ = -1;
};

}  // namespace sorvane

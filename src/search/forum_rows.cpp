// A forum's index lines and data file's bytes, a block at a time.
#include "search/forum_rows.h"

#include <cstring>

namespace sorvane {

namespace {

// Reads go in blocks of this size, at multiples of it.
constexpr int64_t kBlockBytes = int64_t{1} << 20;

}  // namespace

MessagePlace PlaceOfMessage(int64_t offset, int64_t length, int64_t dataSize) {
  MessagePlace place;
  if (length <= 0) return place;
  // Held below the largest number: a damaged line's huge offset must not overflow.
  place.wantedEnd = offset > INT64_MAX - length ? INT64_MAX : offset + length - 1;
  const int64_t first = std::max<int64_t>(offset, 1);
  const int64_t last = std::min(place.wantedEnd, dataSize);
  if (last >= first) {
    place.begin = first - 1;
    place.end = last;
  }
  return place;
}

IndexLineStream::IndexLineStream(File file) : file_(std::move(file)) {}

bool IndexLineStream::Fill() {
  // What is left of the block moves to its front; the next block's bytes follow it.
  block_.erase(0, used_);
  blockStart_ += static_cast<int64_t>(used_);
  used_ = 0;
  const size_t kept = block_.size();
  block_.resize(kept + static_cast<size_t>(kBlockBytes));
  const int64_t got = file_.Read(&block_[kept], static_cast<size_t>(kBlockBytes));
  if (got < 0) failed_ = true;
  block_.resize(kept + static_cast<size_t>(std::max<int64_t>(got, 0)));
  if (got <= 0) atEnd_ = true;
  return got > 0;
}

bool IndexLineStream::Next(std::string_view& line, int64_t& start) {
  if (!IsOpen() || failed_) return false;
  for (;;) {
    const char* from = block_.data() + used_;
    const size_t rest = block_.size() - used_;
    if (const void* lf = rest ? std::memchr(from, '\n', rest) : nullptr) {
      const size_t length = static_cast<size_t>(static_cast<const char*>(lf) - from);
      line = std::string_view(from, length);
      start = blockStart_ + static_cast<int64_t>(used_);
      used_ += length + 1;
      rowBytes_ = blockStart_ + static_cast<int64_t>(used_);
      return true;
    }
    if (atEnd_ || !Fill()) return false;
  }
}

DataWindow::DataWindow(File file) : file_(std::move(file)) {
  size_ = std::max<int64_t>(file_.Size(), 0);
}

bool DataWindow::Load(int64_t position) {
  if (blockBegin_ >= 0 && position >= blockBegin_ &&
      position < blockBegin_ + static_cast<int64_t>(blockSize_))
    return true;
  blockBegin_ = -1;
  const int64_t begin = position - position % kBlockBytes;
  const int64_t want = std::min(kBlockBytes, size_ - begin);
  if (want <= 0) return false;
  if (!block_) block_.reset(new char[static_cast<size_t>(kBlockBytes)]);
  // Blocks mostly follow one another: a read goes on where the last one stopped.
  const int64_t got = file_.ReadFrom(begin, block_.get(), static_cast<size_t>(want));
  const size_t done = got < 0 ? 0 : static_cast<size_t>(got);
  blockSize_ = done;
  if (position >= begin + static_cast<int64_t>(done)) return false;
  blockBegin_ = begin;
  return true;
}

}  // namespace sorvane

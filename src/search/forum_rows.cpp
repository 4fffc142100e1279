// A forum's rows and its data file's bytes.
#include "search/forum_rows.h"

#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "base/decimal_text.h"
#include "search/search_run.h"

namespace sorvane {

namespace {

// Reads go in blocks of this size, at multiples of it.
constexpr int64_t kBlockBytes = int64_t{1} << 20;

}  // namespace

MessagePlace PlaceOfMessage(int64_t offset, int64_t length, int64_t dataSize) {
  MessagePlace place;
  if (length <= 0) return place;
  place.wantedEnd = offset + length - 1;
  const int64_t first = std::max<int64_t>(offset, 1);
  const int64_t last = std::min(place.wantedEnd, dataSize);
  if (last >= first) {
    place.begin = first - 1;
    place.end = last;
  }
  return place;
}

ForumRows::ForumRows(std::string indexBytes, int forum)
    : bytes_(std::move(indexBytes)), forumText_(PlainNumber(forum)) {
  Split();
}

bool ForumRows::Load(const std::string& folder, int forum) {
  forumText_ = PlainNumber(forum);
  const bool read = ReadWholeFile(JoinPath(folder, ForumIndexFileName(forum)), &bytes_);
  if (!read) bytes_.clear();
  Split();
  return read;
}

void ForumRows::Split() {
  starts_.assign(1, 0);
  for (size_t lf = bytes_.find('\n'); lf != std::string::npos; lf = bytes_.find('\n', lf + 1))
    starts_.push_back(lf + 1);
  rowBytes_ = static_cast<int64_t>(starts_.back());
}

std::string_view ForumRows::Field(int32_t row, int n) const {
  return RowField(Line(row), forumText_, n);
}

MessagePlace ForumRows::Place(int32_t row, int64_t dataSize) const {
  return PlaceOfMessage(LenientInt32(Field(row, kFieldOffset)),
                        LenientInt32(Field(row, kFieldLength)), dataSize);
}

DataWindow::DataWindow(File file) : file_(std::move(file)) {
  size_ = std::max<int64_t>(file_.Size(), 0);
}

bool DataWindow::Load(int64_t position) {
  if (blockBegin_ >= 0 && position >= blockBegin_ &&
      position < blockBegin_ + static_cast<int64_t>(block_.size()))
    return true;
  blockBegin_ = -1;
  const int64_t begin = position - position % kBlockBytes;
  const int64_t want = std::min(kBlockBytes, size_ - begin);
  if (want <= 0) return false;
  block_.resize(static_cast<size_t>(want));
  size_t done = 0;
  while (done < block_.size()) {
    const int64_t got = file_.ReadAt(begin + static_cast<int64_t>(done), &block_[done],
                                     block_.size() - done);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  block_.resize(done);
  if (position >= begin + static_cast<int64_t>(done)) return false;
  blockBegin_ = begin;
  return true;
}

bool DataWindow::Copy(int64_t begin, int64_t end, std::string& text) {
  text.clear();
  if (end > begin) text.reserve(static_cast<size_t>(end - begin));
  return ForEachPiece(begin, end, [&](const char* bytes, size_t count) { text.append(bytes, count); });
}

}  // namespace sorvane

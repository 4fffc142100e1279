// The forum loop of a search, the index and message searches of one forum, and the cadence of
// progress updates and pumping.
#include "search/search_run.h"

#include <algorithm>
#include <new>

#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/index_line.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "search/message_scan.h"
#include "search/progress_count.h"
#include "search/trigram_index.h"

namespace sorvane {

namespace {

// The host hears from the search this often, which keeps the windows painted and a cancel
// quick without letting the updates cost more than the search.
constexpr int64_t kUpdateEveryMs = 30;
// The clock is read only after this many rows or bytes.
constexpr int32_t kRowsPerClockRead = 64;
constexpr int64_t kBytesPerClockRead = int64_t{256} << 10;
// An index narrows a forum's search only to this share of its rows at most: beyond it, reading
// every message front to back (where a word found once is not looked for again until its next
// place) costs less than reading the candidates one by one.
constexpr size_t kMostCandidatesShare = 8;  // one row in eight
// Messages scanned before their matches are handed on: enough to sort an index that points
// anywhere, little enough that the first rows show at once.
constexpr size_t kSliceRows = 1024;
constexpr int64_t kSliceBytes = int64_t{1} << 20;

// LenientInt32 of an index number, without its copy for the plain digits every index holds.
int32_t IndexNumber(std::string_view field) {
  size_t i = 0;
  int64_t value = 0;
  while (i < field.size() && i < 9 && field[i] >= '0' && field[i] <= '9')
    value = value * 10 + (field[i++] - '0');
  const bool plain = i > 0 && (i == field.size() || (field[i] != '.' && field[i] != 'e' &&
                                                     field[i] != 'E' &&
                                                     (field[i] < '0' || field[i] > '9')));
  return plain ? static_cast<int32_t>(value) : LenientInt32(field);
}


class Run {
 public:
  Run(const SearchRequest& request, SearchHost& host)
      : request_(request),
        host_(host),
        matcher_(request.query, request.matchMode),
        words_(QueryWordsOf(request.query, request.matchMode)),
        scanner_(matcher_) {}

  SearchOutcome Go() {
    total_ = TotalDataSize(request_.forums);
    step_ = ProgressStep(total_);
    lastUpdateMs_ = host_.NowMs();
    for (const ScopeForum& f : request_.forums) {
      host_.ForumStarted(f.forum);
      SearchForum(f.forum);
      if (cancelled_) break;
    }
    SearchProgress last = Progress();
    last.done = true;
    host_.ShowProgress(last);
    return SearchOutcome{found_, cancelled_, std::move(withoutIndex_)};
  }

 private:
  void SearchForum(int forum) {
    const std::string dataPath = JoinPath(request_.folder, ForumDataFileName(forum));
    // A whole-message search opens the data file (or finds it open), which tells whether there
    // is one; the others only ask.
    File* data = nullptr;
    if (request_.field == kFieldEntireMessage) {
      if (request_.cache && forum != kFavoritesForum) {
        data = request_.cache->DataFile(dataPath);
      } else {
        ownData_ = File::OpenForReading(dataPath);
        if (ownData_.IsOpen()) data = &ownData_;
      }
      if (!data) return;
    } else if (!FileExists(dataPath)) {
      return;
    }
    try {
      const std::string indexPath = JoinPath(request_.folder, ForumIndexFileName(forum));
      if (request_.cache) {
        lines_ = request_.cache->Lines(indexPath);
        if (!lines_ || lines_->size() < 2) return;
      } else {
        lines_ = &ownLines_;
        if (!ReadIndex(indexPath)) return;
      }
    } catch (const std::bad_alloc&) {
      return;  // an index too large for memory is skipped, as the listing refuses it
    }
    const std::string forumText = PlainNumber(forum);
    const bool narrowed = Narrow(forum);
    switch (request_.field) {
      case kFieldEntireMessage:
        SearchMessages(forum, forumText, *data, narrowed);
        return;
      case kFieldSubjectOnly:
        SearchFields(forum, forumText, kFieldSubject, narrowed);
        return;
      case kFieldAuthorOnly:
        SearchFields(forum, forumText, kFieldAuthor, narrowed);
        return;
      default:
        return;
    }
  }

  // The rows the forum's trigram index says may match, into candidate_ (one flag a line);
  // false when every row is to be read: no index that is current and agrees with the lines
  // read, or a query it cannot narrow (a word shorter than three characters).
  bool Narrow(int forum) {
    if (!request_.useIndex || request_.field < kFieldEntireMessage ||
        request_.field > kFieldAuthorOnly)
      return false;
    std::unique_ptr<TrigramIndex> opened;
    const TrigramIndex* index =
        request_.cache ? request_.cache->Trigrams(request_.folder, forum, opened)
                       : (opened = TrigramIndex::Open(request_.folder, forum)).get();
    if (!index || index->RowCount() != static_cast<int32_t>(lines().size())) {
      withoutIndex_.push_back(forum);
      return false;
    }
    std::optional<std::vector<int32_t>> rows = index->Candidates(
        request_.field, words_, request_.matchMode, lines().size() / kMostCandidatesShare);
    if (!rows) return false;
    candidates_.clear();
    for (int32_t row : *rows)
      if (row >= 0 && static_cast<size_t>(row) < lines().size())
        candidates_.push_back(static_cast<uint32_t>(row));
    return true;
  }

  // The lines of the index file at PATH into lines_; false when there is nothing to search: no
  // file, a read error, no room for it, or fewer than two lines (as the listing reads it).
  bool ReadIndex(const std::string& path) {
    if (!ReadWholeFile(path, &index_)) return false;
    IndexFileLines(index_, ownLines_);
    return ownLines_.size() >= 2;  // as the listing reads an index
  }

  void SearchFields(int forum, const std::string& forumText, int field, bool narrowed) {
    const size_t count = narrowed ? candidates_.size() : lines().size();
    for (size_t k = 0; k < count; ++k) {
      const std::string_view line = lines()[narrowed ? candidates_[k] : k];
      if (matcher_.Matches(RowField(line, forumText, field))) Found(forum, line);
      if (!Tick(0)) return;
    }
  }

  void SearchMessages(int forum, const std::string& forumText, File& file, bool narrowed) {
    DataFileBytes bytes(file, readBuffer_);
    if (narrowed) {
      SearchCandidateMessages(forum, forumText, bytes);
      return;
    }
    // Every line, and the empty element after the last line, which the progress counts too.
    std::vector<MessageSpan>& spans = spans_;
    spans.clear();
    for (std::string_view line : lines())
      spans.push_back(SpanOf(IndexNumber(RowField(line, forumText, kFieldOffset)),
                             IndexNumber(RowField(line, forumText, kFieldLength)), bytes.size()));
    spans.emplace_back();

    std::vector<char>& matched = matched_;
    const ScanPause pause = [this](int64_t scanned) { return Tick(scanned); };
    size_t first = 0;
    while (first < spans.size()) {
      size_t last = first;
      int64_t sliceBytes = 0;
      while (last < spans.size() && last - first < kSliceRows && sliceBytes < kSliceBytes) {
        sliceBytes += spans[last].end - spans[last].begin;
        ++last;
      }
      if (!scanner_.Scan(&spans[first], last - first, bytes, matched, pause)) return;
      for (size_t i = first; i < last; ++i) {
        CountScannedMessage(progressBytes_, progressTicks_, step_, spans[i].indexLength);
        if (matched[i - first]) Found(forum, lines()[i]);
        if (!Tick(0)) return;
      }
      first = last;
    }
  }

  // Only the messages the index names are read. The progress counts them as they are
  // scanned and, at the end, the rest of the forum's data in one step, as if it was scanned.
  void SearchCandidateMessages(int forum, const std::string& forumText, DataFileBytes& bytes) {
    std::vector<MessageSpan>& spans = spans_;
    spans.clear();
    for (uint32_t row : candidates_) {
      const std::string_view line = lines()[row];
      spans.push_back(SpanOf(IndexNumber(RowField(line, forumText, kFieldOffset)),
                             IndexNumber(RowField(line, forumText, kFieldLength)), bytes.size()));
    }
    std::vector<char>& matched = matched_;
    const ScanPause pause = [this](int64_t scanned) { return Tick(scanned); };
    int64_t counted = 0;
    for (size_t first = 0; first < spans.size();) {
      const size_t last = std::min(spans.size(), first + kSliceRows);
      if (!scanner_.Scan(&spans[first], last - first, bytes, matched, pause)) return;
      for (size_t i = first; i < last; ++i) {
        CountScannedMessage(progressBytes_, progressTicks_, step_, spans[i].indexLength);
        counted += std::max<int64_t>(spans[i].indexLength, 0);
        if (matched[i - first]) Found(forum, lines()[candidates_[i]]);
        if (!Tick(0)) return;
      }
      first = last;
    }
    CountSkippedBytes(std::max<int64_t>(bytes.size() - counted, 0));
  }

  // BYTES more counted as scanned, the bar given the steps they make up.
  void CountSkippedBytes(int64_t skipped) {
    const int64_t bytes = std::min<int64_t>(progressBytes_ + skipped, INT32_MAX);
    progressBytes_ = static_cast<int32_t>(bytes);
    if (step_ > 0)
      progressTicks_ = std::max(progressTicks_,
                                static_cast<int32_t>(std::min<int64_t>(bytes / step_ + 1, 101)));
  }

  void Found(int forum, std::string_view line) {
    host_.RowFound(forum, line);
    ++found_;
    if (found_ == 1) Update();  // the first row shows at once
  }

  // Called for every row and message; false once the search is cancelled.
  bool Tick(int64_t bytes) {
    if (cancelled_) return false;
    ++rowsSinceClock_;
    bytesSinceClock_ += bytes;
    if (rowsSinceClock_ < kRowsPerClockRead && bytesSinceClock_ < kBytesPerClockRead) return true;
    rowsSinceClock_ = 0;
    bytesSinceClock_ = 0;
    if (host_.NowMs() - lastUpdateMs_ >= kUpdateEveryMs) Update();
    return !cancelled_;
  }

  void Update() {
    if (cancelled_) return;
    host_.ShowProgress(Progress());
    cancelled_ = host_.Pump();
    lastUpdateMs_ = host_.NowMs();
  }

  SearchProgress Progress() const {
    SearchProgress p;
    p.found = found_;
    p.scannedBytes = progressBytes_;
    p.totalBytes = total_;
    p.barSteps = progressTicks_ - 1;
    return p;
  }

  const SearchRequest& request_;
  SearchHost& host_;
  const QueryMatcher matcher_;
  const std::vector<std::string> words_;  // as the index is asked
  std::vector<uint32_t> candidates_;      // the lines the index says may match, ascending
  std::vector<int> withoutIndex_;
  // Kept from forum to forum, so that memory is allocated once a search.
  MessageScanner scanner_;
  ReadBuffer readBuffer_;
  std::string index_;
  // The lines of the forum being searched: the cache's, or read into index_ and ownLines_.
  const std::vector<std::string_view>& lines() const { return *lines_; }
  std::vector<std::string_view> ownLines_;
  File ownData_;  // the data file being searched, when no cache holds it
  const std::vector<std::string_view>* lines_ = &ownLines_;
  std::vector<MessageSpan> spans_;
  std::vector<char> matched_;
  int64_t total_ = 0;
  int32_t step_ = 0;
  int32_t progressBytes_ = 0;
  int32_t progressTicks_ = 1;
  int32_t found_ = 0;
  bool cancelled_ = false;
  int64_t lastUpdateMs_ = 0;
  int32_t rowsSinceClock_ = 0;
  int64_t bytesSinceClock_ = 0;
};

}  // namespace

std::vector<ScopeForum> ForumsInScope(const std::string& folder, int32_t scope,
                                      const std::function<bool(int forum)>& isMarked) {
  std::vector<ScopeForum> forums;
  auto add = [&](int forum) {
    forums.push_back(ScopeForum{forum, FileSize(JoinPath(folder, ForumDataFileName(forum)))});
  };
  if (scope == 0) {
    for (int n = 1; n <= kForumCount; ++n)
      if (isMarked(n)) add(n);
  } else if (scope >= 1 && scope <= kForumCount) {
    add(scope);
    if (forums.back().dataSize < 0) forums.clear();
  }
  return forums;
}

int64_t TotalDataSize(const std::vector<ScopeForum>& forums) {
  int64_t total = 0;
  for (const ScopeForum& f : forums) total += std::max<int64_t>(f.dataSize, 0);
  return total;
}

std::string_view RowField(std::string_view line, std::string_view forumText, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const size_t tab = line.find(kFieldSeparator, start);
    if (tab == std::string_view::npos) return field + 1 == n ? forumText : std::string_view();
    start = tab + 1;
  }
  const size_t end = line.find(kFieldSeparator, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

SearchOutcome RunSearchOver(const SearchRequest& request, SearchHost& host) {
  return Run(request, host).Go();
}

File* ForumFileCache::DataFile(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  auto found = dataFiles_.find(path);
  if (found != dataFiles_.end() && found->second.stamp == stamp && stamp.size >= 0)
    return &found->second.file;
  if (found != dataFiles_.end()) dataFiles_.erase(found);
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return nullptr;
  // As for the lines: a file that changed after the stamp was taken is opened again next time.
  OpenFile& kept = dataFiles_[path];
  kept.stamp = stamp;
  kept.file = std::move(file);
  return &kept.file;
}

const TrigramIndex* ForumFileCache::Trigrams(const std::string& folder, int forum,
                                             std::unique_ptr<TrigramIndex>& spare) {
  const std::string path = JoinPath(folder, TrigramIndexFileName(forum));
  auto found = trigrams_.find(path);
  if (found != trigrams_.end()) {
    if (found->second->IsCurrent()) return found->second.get();
    heldTrigramBytes_ -= found->second->FileBytes();
    trigrams_.erase(found);
  }
  const int64_t size = FileSize(path);
  if (size <= 0) return nullptr;
  if (heldTrigramBytes_ + size > kMostTrigramBytes) {
    spare = TrigramIndex::Open(folder, forum);
    return spare.get();
  }
  std::unique_ptr<TrigramIndex> index = TrigramIndex::Open(folder, forum, TrigramIndex::Access::kHeld);
  if (!index) return nullptr;
  heldTrigramBytes_ += index->FileBytes();
  return trigrams_.emplace(path, std::move(index)).first->second.get();
}

const std::vector<std::string_view>* ForumFileCache::Lines(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  auto found = entries_.find(path);
  if (found != entries_.end() && found->second->stamp == stamp && stamp.size >= 0)
    return &found->second->lines;
  if (found != entries_.end()) {
    held_ -= found->second->bytes.size();
    entries_.erase(found);
  }
  auto entry = std::make_unique<Entry>();
  if (!ReadWholeFile(path, &entry->bytes)) return nullptr;
  // What was read belongs to the stamp taken before: a file that changed meanwhile is read
  // again next time.
  entry->stamp = stamp;
  IndexFileLines(entry->bytes, entry->lines);
  if (held_ + entry->bytes.size() > kMostBytes) {
    entries_.clear();
    held_ = 0;
  }
  held_ += entry->bytes.size();
  return &entries_.emplace(path, std::move(entry)).first->second->lines;
}

}  // namespace sorvane

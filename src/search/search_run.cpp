// The forum loop of a search, the index and message searches of one forum, the threads that
// test messages, and the cadence of progress updates and pumping.
#include "search/search_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numeric>
#include <system_error>
#include <thread>

#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/index_line.h"
#include "archive/forum_names.h"
#include "base/ansi_text.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "search/message_scan.h"
#include "search/progress_count.h"
#include "search/trigram_index.h"
#include "search/word_counts.h"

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
// place) costs about what reading the candidates does, in runs of nearby messages.
constexpr size_t kMostCandidatesShare = 4;  // one row in four
// Messages scanned on the search's own thread before their matches are handed on: enough to
// sort an index that points anywhere, little enough that the first rows show at once.
constexpr size_t kSliceRows = 1024;
constexpr int64_t kSliceBytes = int64_t{1} << 20;
// Rows a thread of the crew takes at a time: some megabytes of messages, so that handing the
// work around costs little beside it.
constexpr size_t kTaskRows = 2048;
// Threads repay their start only once there is this much data in scope.
constexpr int64_t kThreadsFrom = int64_t{64} << 20;
constexpr int kMostThreads = 4;
// How long the search's own thread waits for a task before it looks at the clock again.
constexpr int kWaitMs = 5;
// Candidates whose lines are read one by one rather than the forum's index file whole: two
// reads each (where the line lies, and the line), some microseconds under Wine.
constexpr size_t kFewCandidateLines = 1024;

// A stretch of a forum's rows tested on a thread of the crew: their entries, read from their
// lines, and which of them matched.
struct Task {
  std::vector<IndexEntry> entries;
  std::vector<MessageSpan> spans;
  std::vector<char> matched;
  std::vector<uint64_t> held;  // the words each message holds, when they are counted
  bool readFailed = false;
  bool done = false;
};

bool IsUtf8Row(const IndexEntry& entry, ForumEncoding encoding) {
  return RowEncoding(entry, encoding) == ForumEncoding::kUtf8;
}

// Parses LINES[first, last) of FORUM, in ENCODING, into ENTRIES and the spans of their messages
// in a data file of DATASIZE bytes.
void ReadRows(const std::vector<std::string_view>& lines, size_t first, size_t last, int forum,
              ForumEncoding encoding, int64_t dataSize, std::vector<IndexEntry>& entries,
              std::vector<MessageSpan>& spans) {
  entries.clear();
  spans.clear();
  for (size_t i = first; i < last; ++i) {
    entries.push_back(ParseIndexLine(lines[i], forum));
    spans.push_back(SpanOf(entries.back().offset, entries.back().length, dataSize));
    spans.back().utf8 = IsUtf8Row(entries.back(), encoding);
  }
}

// Tests the messages of a forum's rows on threads of its own, a task of rows at a time and a
// few tasks ahead of the thread that hands their results on, in order.
class ScanCrew {
 public:
  // ANSI and UTF8 test the messages of Windows-1252 and UTF-8 forums.
  ScanCrew(int threads, const QueryMatcher& ansi, const QueryMatcher& utf8)
      : ansi_(ansi), utf8_(utf8) {
    slots_.resize(static_cast<size_t>(2 * threads + 1));
    try {
      for (int i = 0; i < threads; ++i) threads_.emplace_back(&ScanCrew::Work, this);
    } catch (const std::system_error&) {
      // Fewer threads than asked for do the same work.
    }
  }
  ~ScanCrew() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      stopTasks_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  ScanCrew(const ScanCrew&) = delete;
  ScanCrew& operator=(const ScanCrew&) = delete;

  bool Working() const { return !threads_.empty(); }

  // The rows LINES of FORUM, whose messages lie in the data file at DATAPATH, TASKROWS at a
  // time; LINES must stay as they are until Finish. With COUNTING the words each message holds
  // are gathered too (Task::held).
  void Start(const std::string& dataPath, int forum, ForumEncoding encoding,
             const std::vector<std::string_view>& lines, size_t taskRows, bool counting) {
    std::lock_guard<std::mutex> lock(mutex_);
    dataPath_ = dataPath;
    forum_ = forum;
    encoding_ = encoding;
    counting_ = counting;
    lines_ = &lines;
    taskRows_ = taskRows;
    taskCount_ = (lines.size() + taskRows - 1) / taskRows;
    next_ = released_ = 0;
    ++generation_;
    for (Task& t : slots_) t.done = false;
    changed_.notify_all();
  }

  size_t TaskCount() const { return taskCount_; }
  size_t FirstRow(size_t task) const { return task * taskRows_; }

  // Task K once it is done, waiting at most WAITMS for it; null when it is not done yet.
  const Task* Finished(size_t k, int waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    Task& task = slots_[k % slots_.size()];
    changed_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return task.done; });
    return task.done ? &task : nullptr;
  }

  // Task K was handed on: its slot takes a later one.
  void Release(size_t k) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[k % slots_.size()].done = false;
      released_ = k + 1;
    }
    changed_.notify_all();
  }

  // The tasks not begun are dropped, those under way stopped; returns once none runs.
  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    stopTasks_ = true;
    taskCount_ = next_;
    changed_.wait(lock, [&] { return busy_ == 0; });
    stopTasks_ = false;
    lines_ = nullptr;
  }

 private:
  void Work() {
    MessageScanner scanner(ansi_, &utf8_);
    ReadBuffer buffer;
    File file;
    uint64_t fileGeneration = 0;
    const ScanPause pause = [this](int64_t) { return !stopTasks_.load(std::memory_order_relaxed); };
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] {
        return stopping_ || (next_ < taskCount_ && next_ < released_ + slots_.size());
      });
      if (stopping_) return;
      const size_t k = next_++;
      Task& task = slots_[k % slots_.size()];
      const std::vector<std::string_view>& lines = *lines_;
      const size_t first = k * taskRows_;
      const size_t last = std::min(lines.size(), first + taskRows_);
      const int forum = forum_;
      const ForumEncoding encoding = encoding_;
      const bool counting = counting_;
      const uint64_t generation = generation_;
      const std::string path = generation == fileGeneration ? std::string() : dataPath_;
      ++busy_;
      lock.unlock();
      // Each thread reads through a file of its own: a file's position is one for all.
      if (generation != fileGeneration) {
        file = File::OpenForReading(path);
        fileGeneration = generation;
      }
      Test(task, lines, first, last, forum, encoding, file, scanner, buffer, pause, counting);
      lock.lock();
      --busy_;
      task.done = true;
      changed_.notify_all();
    }
  }

  static void Test(Task& task, const std::vector<std::string_view>& lines, size_t first,
                   size_t last, int forum, ForumEncoding encoding, File& file,
                   MessageScanner& scanner, ReadBuffer& buffer,
                   const ScanPause& pause, bool counting) {
    task.readFailed = !file.IsOpen();
    try {
      DataFileBytes bytes(file, buffer);
      ReadRows(lines, first, last, forum, encoding, bytes.size(), task.entries, task.spans);
      if (task.readFailed) {
        task.matched.assign(task.spans.size(), 0);
        task.held.assign(counting ? task.spans.size() : 0, 0);
        return;
      }
      scanner.Scan(task.spans.data(), task.spans.size(), bytes, task.matched, pause,
                   counting ? &task.held : nullptr);
      task.readFailed = bytes.Failed();
    } catch (const std::bad_alloc&) {
      // No memory for the rows: they are reported as not read, and match nothing.
      task.entries.clear();
      task.readFailed = true;
    }
  }

  const QueryMatcher& ansi_;
  const QueryMatcher& utf8_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
  std::vector<Task> slots_;  // task K in slot K % size
  std::string dataPath_;
  int forum_ = 0;
  ForumEncoding encoding_ = ForumEncoding::kWindows1252;
  bool counting_ = false;
  const std::vector<std::string_view>* lines_ = nullptr;
  size_t taskRows_ = kTaskRows;
  size_t taskCount_ = 0;
  size_t next_ = 0;      // the next task to begin
  size_t released_ = 0;  // tasks handed on
  uint64_t generation_ = 0;  // counts the forums started
  int busy_ = 0;
  bool stopping_ = false;
  std::atomic<bool> stopTasks_{false};
};

// The query as UTF-8: as the host gave it, or its Windows-1252 text widened.
std::string QueryUtf8(const SearchRequest& request) {
  if (!request.queryUtf8.empty()) return request.queryUtf8;
  std::string utf8;
  AppendAnsiAsUtf8(request.query, utf8);
  return utf8;
}

// A matcher's words folded, as a trigram index of the same encoding is asked for them.
std::vector<std::string> IndexWords(const QueryMatcher& matcher) {
  std::vector<std::string> words;
  for (const FoldedWord& word : matcher.words()) words.push_back(word.folded());
  return words;
}

// What a pass over rows does: find the matches (the search), find them and count the
// messages holding each word, or only count (the rows of a narrowed forum, afterwards).
enum class Pass { kFind, kFindAndCount, kCount };

class Run {
 public:
  Run(const SearchRequest& request, SearchHost& host)
      : request_(request),
        host_(host),
        ansiMatcher_(request.queryUtf8.empty()
                         ? QueryMatcher(request.query, request.matchMode)
                         : QueryMatcher::FromUtf8(request.queryUtf8, request.matchMode,
                                                  ForumEncoding::kWindows1252)),
        utf8Matcher_(QueryMatcher::FromUtf8(QueryUtf8(request), request.matchMode,
                                            ForumEncoding::kUtf8)),
        ansiWords_(IndexWords(ansiMatcher_)),
        utf8Words_(IndexWords(utf8Matcher_)),
        encodings_(ReadForumEncodings(request.folder)),
        counting_(request.countWords && CountsWords(request.matchMode, ansiWords_.size())),
        wordCounts_(counting_ ? ansiWords_.size() : 0, 0),
        scanner_(ansiMatcher_, &utf8Matcher_),
        taskRows_(request.taskRows > 0 ? request.taskRows : kTaskRows) {}

  SearchOutcome Go() {
    total_ = TotalDataSize(request_.forums);
    step_ = ProgressStep(total_);
    threads_ = request_.threads;
    if (threads_ <= 0) {
      const int cores = static_cast<int>(std::thread::hardware_concurrency());
      threads_ = total_ >= kThreadsFrom ? std::clamp(cores, 1, kMostThreads) : 1;
    }
    lastUpdateMs_ = host_.NowMs();
    for (const ScopeForum& f : request_.forums) {
      host_.ForumStarted(f.forum);
      SearchForum(f.forum);
      if (cancelled_) break;
    }
    const bool counted = counting_ && !cancelled_ && CountNarrowedForums() && !cancelled_;
    crew_.reset();
    SearchProgress last = Progress();
    last.done = true;
    host_.ShowProgress(last);
    SearchOutcome outcome{found_, cancelled_, std::move(withoutIndex_), std::move(skipped_), {}};
    if (counted && ShowsWordCounts(found_, wordCounts_)) outcome.wordCounts = wordCounts_;
    return outcome;
  }

 private:
  void Skip(int forum, std::string file, bool whole) {
    skipped_.push_back(SkippedForum{forum, std::move(file), whole});
  }

  const std::vector<std::string>& Words() const {
    return encoding_ == ForumEncoding::kUtf8 ? utf8Words_ : ansiWords_;
  }

  // FORUM's texts are those searched from now on.
  void EnterForum(int forum) {
    const auto known = encodings_.find(forum);
    encoding_ = known == encodings_.end() ? ForumEncoding::kWindows1252 : known->second;
  }

  void SearchForum(int forum) {
    EnterForum(forum);
    const std::string dataPath = JoinPath(request_.folder, ForumDataFileName(forum));
    const std::string indexPath = JoinPath(request_.folder, ForumIndexFileName(forum));
    // A whole-message search opens the data file (or finds it open), which tells whether there
    // is one; the others only ask. A forum without one is no forum of this archive.
    File* data = nullptr;
    if (request_.field == kFieldEntireMessage) {
      data = DataFile(forum, dataPath);
      if (!data) {
        if (FileExists(dataPath)) Skip(forum, ForumDataFileName(forum), true);
        return;
      }
    } else if (!FileExists(dataPath)) {
      return;
    }
    bool noIndex = false;
    if (SearchThroughIndex(forum, indexPath, dataPath, data, noIndex)) return;

    const std::vector<std::string_view>* lines = nullptr;
    try {
      lines = request_.cache ? request_.cache->Lines(indexPath) : ReadIndex(indexPath);
    } catch (const std::bad_alloc&) {
      lines = nullptr;  // an index too large for memory
    }
    if (!lines) {
      Skip(forum, ForumIndexFileName(forum), true);
      return;
    }
    if (lines->size() < 2) return;  // as the listing reads an index
    if (noIndex) withoutIndex_.push_back(forum);
    SearchRows(forum, *lines, dataPath, data, false);
  }

  // The data file of FORUM at PATH, open (or found open); null when it cannot be opened.
  File* DataFile(int forum, const std::string& path) {
    if (request_.cache && forum != kFavoritesForum) return request_.cache->DataFile(path);
    ownData_ = File::OpenForReading(path);
    return ownData_.IsOpen() ? &ownData_ : nullptr;
  }

  // Searches the rows the forum's trigram index names, when the index is current and can
  // narrow this query; false when every row is to be read instead (NOINDEX: because there is
  // no current index).
  bool SearchThroughIndex(int forum, const std::string& indexPath, const std::string& dataPath,
                          File* data, bool& noIndex) {
    // Favorites is small, and holds texts of both encodings, which no one fold indexes.
    if (!request_.useIndex || request_.field < kFieldEntireMessage ||
        request_.field > kFieldAuthorOnly || forum == kFavoritesForum)
      return false;
    std::unique_ptr<TrigramIndex> index = TrigramIndex::Open(request_.folder, forum);
    if (!index) {
      noIndex = true;
      return false;
    }
    const auto rows = static_cast<size_t>(index->RowCount());
    if (rows < 2) return true;  // as the listing reads an index
    std::optional<std::vector<int32_t>> candidates =
        index->Candidates(request_.field, Words(), request_.matchMode, rows / kMostCandidatesShare);
    if (!candidates || !CandidateLines(*index, indexPath, *candidates)) return false;
    index.reset();
    SearchRows(forum, candidateLines_, dataPath, data, true);
    // The words in the rows the index left out are counted at the end, if need be.
    if (counting_) narrowedForums_.push_back(forum);
    return true;
  }

  // The lines of ROWS into candidateLines_: from the lines earlier searches kept, or, for a
  // few rows, read where the trigram index places them in the index file at PATH (which is
  // then not read whole); false when one could not be read (the forum is then scanned).
  bool CandidateLines(const TrigramIndex& index, const std::string& path,
                      const std::vector<int32_t>& rows) {
    const std::vector<std::string_view>* all = nullptr;
    if (request_.cache) {
      try {
        all = rows.size() <= kFewCandidateLines ? request_.cache->HeldLines(path)
                                                : request_.cache->Lines(path);
      } catch (const std::bad_alloc&) {
        all = nullptr;  // too large to keep: read row by row
      }
    }
    candidateLines_.clear();
    if (all && all->size() == static_cast<size_t>(index.RowCount())) {
      for (int32_t row : rows) candidateLines_.push_back((*all)[static_cast<size_t>(row)]);
      return true;
    }
    File file = File::OpenForReading(path);
    if (!file.IsOpen()) return false;
    candidateText_.clear();
    candidateEnds_.clear();
    std::string line;
    for (int32_t row : rows) {
      int64_t begin = 0, end = 0;
      if (!index.LinePlace(row, begin, end)) return false;
      line.resize(static_cast<size_t>(end - begin));
      if (file.ReadFrom(begin, line.data(), line.size()) != end - begin) return false;
      candidateText_ += line;
      candidateEnds_.push_back(candidateText_.size());
    }
    size_t start = 0;
    for (size_t end : candidateEnds_) {
      candidateLines_.push_back(std::string_view(candidateText_).substr(start, end - start));
      start = end;
    }
    return true;
  }

  // The lines of the index file at PATH, read afresh; null when it cannot be read.
  const std::vector<std::string_view>* ReadIndex(const std::string& path) {
    if (!ReadWholeFile(path, &index_)) return nullptr;
    IndexFileLines(index_, ownLines_);
    return &ownLines_;
  }

  // The rows of a forum read whole have their words counted as they are tested; a forum
  // narrowed by its index has them counted at the end (CountNarrowedForums).
  void SearchRows(int forum, const std::vector<std::string_view>& lines,
                  const std::string& dataPath, File* data, bool narrowed) {
    const Pass pass = counting_ && !narrowed ? Pass::kFindAndCount : Pass::kFind;
    if (request_.field == kFieldEntireMessage) {
      if (!SearchMessages(forum, lines, dataPath, *data, narrowed, pass))
        Skip(forum, ForumDataFileName(forum), false);
    } else if (request_.field == kFieldSubjectOnly || request_.field == kFieldAuthorOnly) {
      SearchFields(forum, lines, pass);
    }
  }

  // False once cancelled.
  bool SearchFields(int forum, const std::vector<std::string_view>& lines, Pass pass) {
    const bool subject = request_.field == kFieldSubjectOnly;
    for (std::string_view line : lines) {
      const IndexEntry entry = ParseIndexLine(line, forum);
      const std::string_view text = subject ? entry.subject : entry.author;
      const QueryMatcher& matcher = IsUtf8Row(entry, encoding_) ? utf8Matcher_ : ansiMatcher_;
      const bool matches =
          pass == Pass::kFind ? matcher.Matches(text) : MatchesCounting(matcher, text);
      if (matches && pass != Pass::kCount) Found(entry);
      if (!Tick(0)) return false;
    }
    return true;
  }

  // QueryMatcher::Matches, every word looked for and counted where it stands.
  bool MatchesCounting(const QueryMatcher& matcher, std::string_view text) {
    const std::vector<FoldedWord>& words = matcher.words();
    uint64_t held = 0;
    for (size_t w = 0; w < words.size(); ++w)
      if (words[w].OccursIn(text)) held |= uint64_t{1} << w;
    AddCounts(held);
    return !text.empty() && matcher.Combine([held](size_t w) { return (held >> w & 1) != 0; });
  }

  void AddCounts(uint64_t held) {
    for (size_t w = 0; held != 0 && w < wordCounts_.size(); ++w, held >>= 1)
      wordCounts_[w] += static_cast<int64_t>(held & 1);
  }

  // The words of the forums searched through their indexes, counted in the rows the index
  // names for any of them (every row, for a word it cannot narrow), and only when the counts
  // may be shown, which those rows tell (a word stands in no more rows than the index names
  // for it). False when they are not counted, so that none are shown.
  bool CountNarrowedForums() {
    struct Named {
      int forum;
      std::unique_ptr<TrigramIndex> index;
      std::vector<int32_t> rows;  // ascending
    };
    std::vector<Named> named;
    std::vector<int64_t> most = wordCounts_;
    for (int forum : narrowedForums_) {
      Named n{forum, TrigramIndex::Open(request_.folder, forum), {}};
      if (!n.index) return false;  // changed since it was searched
      bool all = false;
      EnterForum(forum);
      for (size_t w = 0; w < Words().size(); ++w) {
        const std::optional<std::vector<int32_t>> some =
            n.index->Candidates(request_.field, {Words()[w]}, kMatchAnyWord);
        all = all || !some;
        most[w] += some ? static_cast<int64_t>(some->size()) : n.index->RowCount();
        if (some && !all) n.rows.insert(n.rows.end(), some->begin(), some->end());
      }
      if (all) {
        n.rows.resize(static_cast<size_t>(std::max(n.index->RowCount(), 0)));
        std::iota(n.rows.begin(), n.rows.end(), 0);
      } else {
        std::sort(n.rows.begin(), n.rows.end());
        n.rows.erase(std::unique(n.rows.begin(), n.rows.end()), n.rows.end());
      }
      named.push_back(std::move(n));
    }
    if (!ShowsWordCounts(found_, most)) return false;
    for (const Named& n : named) {
      EnterForum(n.forum);
      if (!CountRows(n.forum, *n.index, n.rows)) return false;
    }
    return true;
  }

  // Counts the words in ROWS (ascending) of FORUM, whose trigram index is INDEX; false when
  // the forum could not be read again whole or the search was cancelled.
  bool CountRows(int forum, const TrigramIndex& index, const std::vector<int32_t>& rows) {
    const std::string indexPath = JoinPath(request_.folder, ForumIndexFileName(forum));
    if (rows.empty()) return true;
    if (!CandidateLines(index, indexPath, rows)) return false;
    if (request_.field != kFieldEntireMessage)
      return SearchFields(forum, candidateLines_, Pass::kCount);
    const std::string dataPath = JoinPath(request_.folder, ForumDataFileName(forum));
    File* data = DataFile(forum, dataPath);
    if (!data) return false;
    int64_t counted = 0;
    bool whole = true;
    return ScanMessages(forum, candidateLines_, dataPath, *data, Pass::kCount, counted, whole) &&
           whole;
  }

  // Tests the messages of LINES, on the crew's threads when there are many, else here. Every
  // line, and for a forum read whole the empty element after its last line, counts for the
  // progress as it is handed on; a narrowed forum counts the rest of its data in one step at
  // the end, as if it was scanned. False when part of the data file could not be read.
  bool SearchMessages(int forum, const std::vector<std::string_view>& lines,
                      const std::string& dataPath, File& file, bool narrowed, Pass pass) {
    int64_t counted = 0;
    bool whole = true;
    if (!ScanMessages(forum, lines, dataPath, file, pass, counted, whole)) return whole;
    if (narrowed) {
      CountSkippedBytes(std::max<int64_t>(file.Size() - counted, 0));
    } else {
      CountScannedMessage(progressBytes_, progressTicks_, step_, 0);
      Tick(0);
    }
    return whole;
  }

  // The messages of LINES tested, on the crew's threads when there are many, else here; the
  // bytes of those handed on are added to COUNTED, and WHOLE is cleared when part of the data
  // file could not be read. False when they were not all handed on (cancelled).
  bool ScanMessages(int forum, const std::vector<std::string_view>& lines,
                    const std::string& dataPath, File& file, Pass pass, int64_t& counted,
                    bool& whole) {
    return lines.size() > taskRows_ && Crew()
               ? ScanOnCrew(forum, lines, dataPath, pass, counted, whole)
               : ScanHere(forum, lines, file, pass, counted, whole);
  }

  // The rows of one stretch handed on: counted for the progress, found, their words counted
  // (HELD), ticked. A counting pass after the search only counts the words. False once
  // cancelled.
  bool HandOn(const std::vector<IndexEntry>& entries, const std::vector<char>& matched,
              const std::vector<uint64_t>& held, Pass pass, int64_t& counted) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (pass != Pass::kCount) {
        CountScannedMessage(progressBytes_, progressTicks_, step_, entries[i].length);
        const int64_t length = std::max<int64_t>(entries[i].length, 0);
        counted = counted > INT64_MAX - length ? INT64_MAX : counted + length;
        if (matched[i]) Found(entries[i]);
      }
      if (pass != Pass::kFind && i < held.size()) AddCounts(held[i]);
      if (!Tick(0)) return false;
    }
    return true;
  }

  bool ScanHere(int forum, const std::vector<std::string_view>& lines, File& file, Pass pass,
                int64_t& counted, bool& whole) {
    DataFileBytes bytes(file, readBuffer_);
    const ScanPause pause = [this](int64_t scanned) { return Tick(scanned); };
    size_t first = 0;
    while (first < lines.size()) {
      entries_.clear();
      spans_.clear();
      size_t last = first;
      int64_t sliceBytes = 0;
      while (last < lines.size() && last - first < kSliceRows && sliceBytes < kSliceBytes) {
        entries_.push_back(ParseIndexLine(lines[last], forum));
        spans_.push_back(SpanOf(entries_.back().offset, entries_.back().length, bytes.size()));
        spans_.back().utf8 = IsUtf8Row(entries_.back(), encoding_);
        sliceBytes += spans_.back().end - spans_.back().begin;
        ++last;
      }
      held_.clear();
      if (!scanner_.Scan(spans_.data(), spans_.size(), bytes, matched_, pause,
                         pass == Pass::kFind ? nullptr : &held_))
        return false;
      whole = whole && !bytes.Failed();
      if (!HandOn(entries_, matched_, held_, pass, counted)) return false;
      first = last;
    }
    return true;
  }

  // Whether the crew's threads test the messages: there are threads to be had, and a search
  // large enough for them.
  bool Crew() {
    if (threads_ <= 1) return false;
    if (!crew_) crew_ = std::make_unique<ScanCrew>(threads_, ansiMatcher_, utf8Matcher_);
    if (!crew_->Working()) threads_ = 1;
    return threads_ > 1;
  }

  bool ScanOnCrew(int forum, const std::vector<std::string_view>& lines,
                  const std::string& dataPath, Pass pass, int64_t& counted, bool& whole) {
    crew_->Start(dataPath, forum, encoding_, lines, taskRows_, pass != Pass::kFind);
    bool finished = true;
    for (size_t k = 0; k < crew_->TaskCount() && finished; ++k) {
      const Task* task;
      while (!(task = crew_->Finished(k, kWaitMs)))
        if (!Waiting()) {
          finished = false;
          break;
        }
      if (!task) break;
      whole = whole && !task->readFailed;
      if (task->entries.size() != std::min(lines.size() - crew_->FirstRow(k), taskRows_)) {
        // The rows could not be held: none of them was tested.
        whole = false;
      } else if (!HandOn(task->entries, task->matched, task->held, pass, counted)) {
        finished = false;
      }
      crew_->Release(k);
    }
    crew_->Finish();
    return finished;
  }

  // BYTES more counted as scanned, the bar given the steps they make up.
  void CountSkippedBytes(int64_t skipped) {
    progressBytes_ = progressBytes_ > INT64_MAX - skipped ? INT64_MAX : progressBytes_ + skipped;
    if (step_ > 0)
      progressTicks_ = std::max(
          progressTicks_, static_cast<int32_t>(std::min<int64_t>(progressBytes_ / step_ + 1, 101)));
  }

  void Found(const IndexEntry& row) {
    host_.RowFound(row);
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

  // Called while the crew's next task is not done; false once the search is cancelled.
  bool Waiting() {
    if (cancelled_) return false;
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
  // The query for the forums of each encoding, and its words as their indexes are asked.
  const QueryMatcher ansiMatcher_, utf8Matcher_;
  const std::vector<std::string> ansiWords_, utf8Words_;
  const std::map<int, ForumEncoding> encodings_;  // the UTF-8 forums
  ForumEncoding encoding_ = ForumEncoding::kWindows1252;  // of the forum being searched
  // Whether the messages holding each word are counted, and their counts so far.
  const bool counting_;
  std::vector<int64_t> wordCounts_;
  std::vector<int> narrowedForums_;  // searched through their indexes: counted at the end
  std::vector<int> withoutIndex_;
  std::vector<SkippedForum> skipped_;
  // Kept from forum to forum, so that memory is allocated once a search.
  MessageScanner scanner_;
  ReadBuffer readBuffer_;
  std::string index_;
  std::vector<std::string_view> ownLines_;  // the lines of index_
  File ownData_;  // the data file being searched, when no cache holds it
  std::string candidateText_;               // the lines the trigram index named
  std::vector<size_t> candidateEnds_;
  std::vector<std::string_view> candidateLines_;
  std::vector<IndexEntry> entries_;
  std::vector<MessageSpan> spans_;
  std::vector<char> matched_;
  std::vector<uint64_t> held_;  // the words each message of a slice holds, when counted
  std::unique_ptr<ScanCrew> crew_;
  int threads_ = 1;
  const size_t taskRows_;
  int64_t total_ = 0;
  int64_t step_ = 0;
  int64_t progressBytes_ = 0;
  int32_t progressTicks_ = 1;
  int32_t found_ = 0;
  bool cancelled_ = false;
  int64_t lastUpdateMs_ = 0;
  int32_t rowsSinceClock_ = 0;
  int64_t bytesSinceClock_ = 0;
};

}  // namespace

std::string SkippedText(const std::vector<SkippedForum>& skipped) {
  std::string text;
  for (const SkippedForum& s : skipped) {
    if (!text.empty()) text += ' ';
    text += "Forum " + PlainNumber(s.forum) +
            (s.whole ? " was not searched: " + s.file + " could not be read."
                     : " was searched only in part: " + s.file + " could not be read whole.");
  }
  return text;
}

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

ForumFileCache::Entry* ForumFileCache::Kept(const std::string& path, const FileStamp& stamp) {
  const auto found = entries_.find(path);
  return found != entries_.end() && found->second->stamp == stamp && stamp.size >= 0
             ? found->second.get()
             : nullptr;
}

std::unique_ptr<ForumFileCache::Entry> ForumFileCache::Read(const std::string& path,
                                                             const FileStamp& stamp) {
  auto entry = std::make_unique<Entry>();
  if (!ReadWholeFile(path, &entry->bytes)) return nullptr;
  // What was read belongs to the stamp taken before: a file that changed meanwhile is read
  // again next time.
  entry->stamp = stamp;
  IndexFileLines(entry->bytes, entry->lines);
  return entry;
}

const std::vector<std::string_view>* ForumFileCache::HeldLines(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  std::lock_guard<std::mutex> lock(mutex_);
  Entry* kept = Kept(path, stamp);
  return kept ? &kept->lines : nullptr;
}

const std::vector<std::string_view>* ForumFileCache::Lines(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Entry* kept = Kept(path, stamp)) return &kept->lines;
  }
  // Read without the lock: a preload goes on meanwhile.
  std::unique_ptr<Entry> entry = Read(path, stamp);
  if (!entry) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (Entry* kept = Kept(path, stamp)) return &kept->lines;  // preloaded meanwhile
  const auto found = entries_.find(path);
  if (found != entries_.end()) {
    held_ -= found->second->bytes.size();
    entries_.erase(found);
  }
  if (held_ + entry->bytes.size() > kMostBytes) {
    entries_.clear();
    held_ = 0;
  }
  held_ += entry->bytes.size();
  return &entries_.emplace(path, std::move(entry)).first->second->lines;
}

bool ForumFileCache::Preload(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Kept(path, stamp)) return true;
    if (stamp.size < 0 || held_ + static_cast<uint64_t>(stamp.size) > kMostBytes) return false;
  }
  std::unique_ptr<Entry> entry;
  try {
    entry = Read(path, stamp);
  } catch (const std::bad_alloc&) {
    return false;  // read when a search needs them
  }
  if (!entry) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  // A stale entry of the same file is the searching thread's to drop.
  if (entries_.count(path) != 0) return Kept(path, stamp) != nullptr;
  if (held_ + entry->bytes.size() > kMostBytes) return false;
  held_ += entry->bytes.size();
  entries_.emplace(path, std::move(entry));
  return true;
}

}  // namespace sorvane

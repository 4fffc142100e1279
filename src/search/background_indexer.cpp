// The thread that builds trigram indexes.
#include "search/background_indexer.h"

#include <algorithm>
#include <exception>
#include <new>

#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "base/thread_priority.h"
#include "search/search_run.h"
#include "search/trigram_index.h"

namespace sorvane {

namespace {

// Failures kept until the program asks for them; older ones go first.
constexpr size_t kMostFailures = 16;

}  // namespace

void BackgroundIndexer::Build(const std::string& folder, const std::vector<int>& forums) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  for (int forum : forums) {
    const auto entry = std::make_pair(folder, forum);
    if (std::find(queue_.begin(), queue_.end(), entry) == queue_.end()) queue_.push_back(entry);
  }
  if (!thread_.joinable()) thread_ = std::thread(&BackgroundIndexer::Work, this);
  changed_.notify_all();
}

void BackgroundIndexer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
}

void BackgroundIndexer::ReadLinesAheadInto(ForumFileCache* cache) {
  std::lock_guard<std::mutex> lock(mutex_);
  linesAhead_ = cache;
}

void BackgroundIndexer::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

BackgroundIndexer::HoldOff::HoldOff(BackgroundIndexer& indexer) : indexer_(indexer) {
  std::lock_guard<std::mutex> lock(indexer_.mutex_);
  ++indexer_.holds_;
}

BackgroundIndexer::HoldOff::~HoldOff() {
  {
    std::lock_guard<std::mutex> lock(indexer_.mutex_);
    --indexer_.holds_;
  }
  indexer_.changed_.notify_all();
}

std::vector<std::string> BackgroundIndexer::TakeFailures() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> taken;
  taken.swap(failures_);
  return taken;
}

void BackgroundIndexer::Fail(const std::string& folder, int forum, const char* why) {
  try {
    // The half-written index goes with the build.
    RemoveFile(TemporaryNameFor(JoinPath(folder, TrigramIndexFileName(forum))));
    std::string line = TrigramIndexFileName(forum) + " could not be built: " + why;
    std::lock_guard<std::mutex> lock(mutex_);
    if (failures_.size() >= kMostFailures) failures_.erase(failures_.begin());
    failures_.push_back(std::move(line));
  } catch (const std::bad_alloc&) {
    // Not even the line could be made: the build is dropped all the same.
  }
}

void BackgroundIndexer::BuildOne(const std::string& folder, int forum) {
  TrigramBuildOptions options;
  options.lowPriority = true;
  // Between two slices of the build: wait while the program holds the build off, stop when
  // it stops.
  options.progress = [this](int64_t, int64_t) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return holds_ == 0 || stopping_; });
    return !stopping_;
  };
  // An index that is current already is left as it is; a forum that changed while it was
  // read is tried again by the next search that finds it without an index.
  if (!TrigramIndex::Open(folder, forum) &&
      BuildTrigramIndex(folder, forum, options) == TrigramBuild::kFailed) {
    Fail(folder, forum, "a file could not be read or written");
    return;
  }
  // The lines a search through the index reads, ready for it (not while one runs).
  ForumFileCache* cache = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return holds_ == 0 || stopping_; });
    if (!stopping_) cache = linesAhead_;
  }
  if (cache) cache->Preload(JoinPath(folder, ForumIndexFileName(forum)));
}

void BackgroundIndexer::Work() {
  LowerThisThreadsPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (stopping_) return;
    const std::pair<std::string, int> job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    // Nothing that stops one build may end the thread, let alone the program: it is recorded,
    // and the next forum's turn comes.
    try {
      BuildOne(job.first, job.second);
    } catch (const std::bad_alloc&) {
      Fail(job.first, job.second, "out of memory");
    } catch (const std::exception& e) {
      Fail(job.first, job.second, e.what());
    } catch (...) {
      Fail(job.first, job.second, "an unknown error");
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace sorvane

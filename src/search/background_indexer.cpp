// The thread that builds trigram indexes.
#include "search/background_indexer.h"

#include <algorithm>

#include "search/trigram_index.h"

namespace sorvane {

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

void BackgroundIndexer::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

void BackgroundIndexer::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (stopping_) return;
    const auto [folder, forum] = queue_.front();
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    TrigramBuildOptions options;
    options.progress = [this](int64_t, int64_t) {
      std::lock_guard<std::mutex> stop(mutex_);
      return !stopping_;
    };
    // An index that is current already is left as it is; a forum that changed while it was
    // read is tried again by the next search that finds it without an index.
    if (!TrigramIndex::Open(folder, forum)) BuildTrigramIndex(folder, forum, options);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace sorvane

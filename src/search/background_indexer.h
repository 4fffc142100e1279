// Building the trigram indexes of forums that have none (or a stale one) on a thread of its
// own, one forum after another, while the program goes on: a search that found a forum without
// an index asks for it, and the next search of that forum is answered from the index. A search
// never waits for a build; until an index is in place the forum is scanned.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sorvane {

class BackgroundIndexer {
 public:
  BackgroundIndexer() = default;
  ~BackgroundIndexer() { Stop(); }
  BackgroundIndexer(const BackgroundIndexer&) = delete;
  BackgroundIndexer& operator=(const BackgroundIndexer&) = delete;

  // Queues the indexes of FORUMS in FOLDER; a forum already queued is not queued again.
  void Build(const std::string& folder, const std::vector<int>& forums);

  // Cancels the build under way, forgets the queue and waits for the thread to end (a build
  // that stops leaves no index, or the previous one).
  void Stop();

  // Waits until every queued index is built (tests and benchmarks).
  void Wait();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, int>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sorvane

// Building the trigram indexes of forums that have none (or a stale one) on a thread of its
// own, one forum after another, while the program goes on: a search that found a forum without
// an index asks for it, and the next search of that forum is answered from the index. A search
// never waits for a build; until an index is in place the forum is scanned.
//
// The thread runs below the window's priority and builds in slices of a few megabytes; while
// the program holds it off (a search, a listing, a message being shown) it waits between two
// slices. Whatever stops a build (a file that cannot be read, no memory for the postings) ends
// that forum's build alone: it is recorded, the forum keeps no index (or its previous one),
// and the thread goes on with the others.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sorvane {

class ForumFileCache;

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

  // From now on, once a forum's index is looked at (built, or found current), the lines of its
  // index file are read ahead into CACHE, while they fit its room, for the first search to find
  // them there. CACHE must outlive the thread (Stop ends it).
  void ReadLinesAheadInto(ForumFileCache* cache);

  // Waits until every queued index is built (tests and benchmarks).
  void Wait();

  // While a HoldOff lives the build under way waits at its next slice.
  class HoldOff {
   public:
    explicit HoldOff(BackgroundIndexer& indexer);
    ~HoldOff();
    HoldOff(const HoldOff&) = delete;
    HoldOff& operator=(const HoldOff&) = delete;

   private:
    BackgroundIndexer& indexer_;
  };

  // The builds that failed since the last call, one line each ("FORUM7.TRI could not be
  // built: out of memory"), oldest first.
  std::vector<std::string> TakeFailures();

 private:
  void Work();
  void BuildOne(const std::string& folder, int forum);
  void Fail(const std::string& folder, int forum, const char* why);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, int>> queue_;
  std::vector<std::string> failures_;
  ForumFileCache* linesAhead_ = nullptr;
  int holds_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sorvane

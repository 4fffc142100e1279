// Threads made ready before they are asked for: once a forum is listed, its threads are built
// on a thread of their own, so that switching to the thread view finds them built. One listing at a time: a newer one replaces one not yet started, and a
// build under way for an older listing finishes and is dropped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "archive/thread_list.h"

namespace sorvane {

class ThreadsAhead {
 public:
  ThreadsAhead() = default;
  ThreadsAhead(const ThreadsAhead&) = delete;
  ThreadsAhead& operator=(const ThreadsAhead&) = delete;
  // Waits for a build under way.
  ~ThreadsAhead();

  // Builds the threads of SOURCE, a copy of the rows of listing GENERATION, with the
  // references recorded in the archive in FOLDER (ending in a separator).
  void Prepare(uint64_t generation, ThreadSource source, std::string folder);

  // The threads of listing GENERATION, moved into OUT: waits while they are being built.
  // False when they were not asked for (another listing's, or none), could not be built, or
  // are not started yet (then they never will be: the caller builds them).
  bool Take(uint64_t generation, ThreadList* out);

  // Whether the threads of listing GENERATION are built and waiting.
  bool Ready(uint64_t generation) const;

 private:
  struct Job {
    uint64_t generation = 0;
    ThreadSource source;
    std::string folder;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  uint64_t building_ = 0;  // the listing whose threads are being built, 0 for none
  uint64_t built_ = 0;     // the listing whose threads wait in result_, 0 for none
  ThreadList result_;
  bool stop_ = false;
  std::thread worker_;  // started at the first Prepare
};

}  // namespace sorvane

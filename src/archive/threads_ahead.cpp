// The worker that builds a listing's threads ahead of the thread view.
#include "archive/threads_ahead.h"

#include <exception>
#include <utility>


namespace sorvane {

ThreadsAhead::~ThreadsAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    pending_.reset();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ThreadsAhead::Prepare(uint64_t generation, ThreadSource source, std::string folder) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = Job{generation, std::move(source), std::move(folder)};
    if (built_ != generation) {
      built_ = 0;
      result_.Clear();
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool ThreadsAhead::Take(uint64_t generation, ThreadList* out) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Not started yet: the caller builds them sooner itself than the worker would.
  if (pending_ && pending_->generation == generation) {
    pending_.reset();
    return false;
  }
  changed_.wait(lock, [&] { return building_ != generation; });
  if (built_ != generation) return false;
  *out = std::move(result_);
  result_.Clear();
  built_ = 0;
  return true;
}

bool ThreadsAhead::Ready(uint64_t generation) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return built_ == generation;
}

void ThreadsAhead::Run() {
  // At the window's own priority: the work is short, and the user may ask for it any moment.
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || pending_; });
      if (stop_) return;
      job = std::move(*pending_);
      pending_.reset();
      building_ = job.generation;
    }
    ThreadList threads;
    bool ok = true;
    try {
      ArchiveRefs refs(job.folder);
      threads.Build(job.source,
                    [&refs](int forum, int64_t number) { return refs.Find(forum, number); });
    } catch (const std::exception&) {
      // Out of memory: the thread view builds them when asked, as without this worker.
      ok = false;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      building_ = 0;
      // A newer listing asked meanwhile: these threads are of no use.
      if (ok && !pending_) {
        result_ = std::move(threads);
        built_ = job.generation;
      }
    }
    changed_.notify_all();
  }
}

}  // namespace sorvane

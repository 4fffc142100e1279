// sorvane_import_bench.exe MBOX FOLDER: the importer under Wine as the program runs it on its
// worker thread. Imports MBOX into forum 1 of a fresh archive in FOLDER once whole (MB/s),
// then again and again, cancelled when a tenth, three tenths ... nine tenths of the file has
// been read, and prints how long the worker took to stop after each cancel and what it kept
// (scripts/bench-import-wine.sh runs it).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "mail/importer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The worker's host as the program's: progress into shared figures, the stop flag read.
class Host : public sorvane::mail::ImportHost {
 public:
  void ShowProgress(const sorvane::mail::ImportProgress& p) override {
    done_.store(p.fileBytesDone, std::memory_order_relaxed);
    total_.store(p.fileBytesTotal, std::memory_order_relaxed);
  }
  bool Cancelled() override { return stop_.load(std::memory_order_relaxed); }

  double Fraction() const {
    const uint64_t total = total_.load(std::memory_order_relaxed);
    return total ? static_cast<double>(done_.load(std::memory_order_relaxed)) / total : 0.0;
  }
  void Stop() { stop_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<uint64_t> done_{0}, total_{0};
  std::atomic<bool> stop_{false};
};

sorvane::mail::ImportOptions Fresh(const std::string& mbox, const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  sorvane::mail::ImportOptions options;
  options.archive = folder;
  options.forum = 1;
  options.sources = {mbox};
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sorvane_import_bench MBOX FOLDER\n");
    return 2;
  }
  const std::string mbox = argv[1], folder = argv[2];
  auto converter = sorvane::mail::MakeSystemCharsetConverter();
  const double mb = static_cast<double>(fs::file_size(mbox)) / (1024.0 * 1024.0);

  auto options = Fresh(mbox, folder);
  const Clock::time_point start = Clock::now();
  const sorvane::mail::ImportReport whole = sorvane::mail::RunImport(options, *converter, nullptr);
  const double seconds = Ms(Clock::now() - start) / 1000.0;
  std::printf("whole import: %lld messages, %.1f MB in %.2f s: %.1f MB/s\n",
              static_cast<long long>(whole.imported), mb, seconds, mb / seconds);

  double worst = 0;
  for (int tenth = 1; tenth <= 9; tenth += 2) {
    options = Fresh(mbox, folder);
    Host host;
    sorvane::mail::ImportReport report;
    Clock::time_point ended;
    std::thread worker([&] {
      report = sorvane::mail::RunImport(options, *converter, &host);
      ended = Clock::now();
    });
    while (host.Fraction() < tenth / 10.0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point cancelled = Clock::now();
    host.Stop();
    worker.join();
    const double stopMs = Ms(ended - cancelled);
    worst = std::max(worst, stopMs);
    std::printf("cancelled at %d0 %%: stopped after %.1f ms, %lld messages kept\n", tenth, stopMs,
                static_cast<long long>(report.imported));
  }
  std::printf("slowest stop after a cancel: %.1f ms\n", worst);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}

// A search host for benchmarks: it counts rows and updates, with a real clock, so that the
// cadence of the search costs what it costs.
#pragma once

#include <chrono>
#include <cstdint>

#include "search/search_host.h"

namespace sorvane::bench {

class CountingHost : public SearchHost {
 public:
  void ForumStarted(int) override {}
  void RowFound(const IndexEntry&) override { ++rows; }
  void ShowProgress(const SearchProgress&) override { ++updates; }
  bool Pump() override { return false; }
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  int64_t rows = 0;
  int64_t updates = 0;
};

}  // namespace sorvane::bench

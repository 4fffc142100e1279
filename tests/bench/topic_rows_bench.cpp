// Listing and sorting topics: reading an index into rows and sorting them by date must stay
// close to linear in the number of rows.
#include <benchmark/benchmark.h>

#include "archive/topic_rows.h"
#include "sample_archive.h"

namespace {

std::string SampleIndex(int messages) {
  sorvane::SampleOptions options;
  options.messagesPerForum = messages;
  return sorvane::BuildSampleForum(14, options).index;
}

void BM_IndexBytesToRows(benchmark::State& state) {
  const std::string index = SampleIndex(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> rows;
    benchmark::DoNotOptimize(sorvane::IndexBytesToRows(index, 14, rows));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * index.size()));
}
BENCHMARK(BM_IndexBytesToRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortTopicRowsByDate(benchmark::State& state) {
  std::vector<std::string> rows;
  const int32_t last =
      sorvane::IndexBytesToRows(SampleIndex(static_cast<int>(state.range(0))), 14, rows);
  bool ascending = false;
  for (auto _ : state) {
    sorvane::SortTopicRows(rows, last, sorvane::SortColumn::Date, ascending);
    ascending = !ascending;
  }
}
BENCHMARK(BM_SortTopicRowsByDate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

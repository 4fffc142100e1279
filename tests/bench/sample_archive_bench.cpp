// Generating sample forums: the writer must stay linear so that large archives for the other
// benchmarks are cheap to make.
#include <benchmark/benchmark.h>

#include "sample_archive.h"

namespace {

void BM_BuildSampleForum(benchmark::State& state) {
  sorvane::SampleOptions options;
  options.messagesPerForum = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    sorvane::SampleForum forum = sorvane::BuildSampleForum(12, options);
    bytes = forum.data.size() + forum.index.size();
    benchmark::DoNotOptimize(forum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BuildSampleForum)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

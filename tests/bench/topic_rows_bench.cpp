// Listing and sorting topics: reading an index into the topic model and sorting it by date
// or by subject must stay close to linear in the number of rows.
#include <benchmark/benchmark.h>

#include "archive/index_file.h"
#include "archive/topic_model.h"
#include "sample_archive.h"

namespace {

std::string SampleIndex(int messages) {
  sorvane::SampleOptions options;
  options.messagesPerForum = messages;
  return sorvane::BuildSampleIndex(14, options);
}

void BM_ListForum(benchmark::State& state) {
  const std::string index = SampleIndex(static_cast<int>(state.range(0)));
  // As the program lists a forum again: the index read into the memory of the one before.
  sorvane::TopicModel model;
  std::string bytes;
  for (auto _ : state) {
    bytes.assign(index);
    model.SetForumIndex(14, bytes);
    benchmark::DoNotOptimize(model.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * index.size()));
}
BENCHMARK(BM_ListForum)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortTopicsByDate(benchmark::State& state) {
  const std::string index = SampleIndex(static_cast<int>(state.range(0)));
  sorvane::TopicModel model;
  std::string bytes = index;
  model.SetForumIndex(14, bytes);
  bool ascending = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(model.Sort(sorvane::SortColumn::Date, ascending, 0));
    ascending = !ascending;
  }
}
BENCHMARK(BM_SortTopicsByDate)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortTopicsBySubject(benchmark::State& state) {
  const std::string index = SampleIndex(static_cast<int>(state.range(0)));
  sorvane::TopicModel model;
  std::string bytes = index;
  model.SetForumIndex(14, bytes);
  bool ascending = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(model.Sort(sorvane::SortColumn::Topic, ascending, 0));
    ascending = !ascending;
  }
}
BENCHMARK(BM_SortTopicsBySubject)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

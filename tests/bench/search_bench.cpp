// Search: matching folded texts in the three modes, and the chunked whole-message scan of a
// large sample forum, each at two sizes a factor 10 apart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "archive/index_file.h"
#include "controls/edit/ansi_text.h"
#include "sample_archive.h"
#include "search/forum_scan.h"
#include "search/query_match.h"

namespace {

struct Sample {
  std::string data;
  std::vector<std::string> rows;
};

Sample SampleOf(int messages) {
  sorvane::SampleOptions options;
  options.messagesPerForum = messages;
  sorvane::SampleForum forum = sorvane::BuildSampleForum(12, options);
  Sample s{std::move(forum.data), {}};
  for (std::string_view line : sorvane::IndexFileLines(forum.index))
    s.rows.push_back(std::string(line) + "\t12");
  s.rows.emplace_back();
  return s;
}

// Every message text folded, as the scan sees them.
std::vector<std::string> FoldedMessages(const Sample& s) {
  std::vector<std::string> texts;
  const int64_t length = static_cast<int64_t>(s.data.size());
  for (int32_t c = 0; c < static_cast<int32_t>(s.rows.size()); c += sorvane::kChunkRows) {
    const sorvane::ChunkPlan plan = sorvane::PlanChunk(s.rows, c, length);
    std::string chunk = s.data.substr(static_cast<size_t>(plan.start - 1),
                                      static_cast<size_t>(plan.length));
    sorvane::UpperCaseAnsi(chunk);
    for (int32_t k = plan.first; k <= plan.last; ++k)
      texts.emplace_back(sorvane::MessageInChunk(plan, k, chunk));
  }
  return texts;
}

// Query and mode per benchmark argument: all words, any word, the exact phrase.
const char* const kQueries[] = {"scroll m\xfcller fails", "zebra caf\xe9", "the window"};

void BM_MatchFoldedTexts(benchmark::State& state) {
  const std::vector<std::string> texts = FoldedMessages(SampleOf(static_cast<int>(state.range(0))));
  const int32_t mode = static_cast<int32_t>(state.range(1));
  const std::vector<std::string> words = sorvane::QueryWordsOf(kQueries[mode], mode);
  size_t bytes = 0;
  for (const std::string& t : texts) bytes += t.size();
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (const std::string& t : texts) matches += sorvane::TextMatches(t, words, mode);
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MatchFoldedTexts)
    ->ArgsProduct({{2000, 20000}, {sorvane::kMatchAllWords, sorvane::kMatchAnyWord, sorvane::kMatchExact}})
    ->Unit(benchmark::kMillisecond);

// The scan as a search runs it, with the file read replaced by a copy from memory.
void BM_ScanWholeForum(benchmark::State& state) {
  const Sample s = SampleOf(static_cast<int>(state.range(0)));
  const std::vector<std::string> words =
      sorvane::QueryWordsOf(kQueries[sorvane::kMatchAllWords], sorvane::kMatchAllWords);
  const int64_t length = static_cast<int64_t>(s.data.size());
  const int32_t upper = static_cast<int32_t>(s.rows.size()) - 1;
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (int32_t c = 0; c <= upper; c += sorvane::kChunkRows) {
      const sorvane::ChunkPlan plan = sorvane::PlanChunk(s.rows, c, length);
      std::string chunk = plan.length > 0 ? s.data.substr(static_cast<size_t>(plan.start - 1),
                                                          static_cast<size_t>(plan.length))
                                          : std::string();
      sorvane::ScanChunk(plan, chunk, words, sorvane::kMatchAllWords,
                         [&](int32_t, int64_t, bool matched) { matches += matched; });
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.data.size()));
}
BENCHMARK(BM_ScanWholeForum)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

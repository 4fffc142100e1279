// The trigram index: building it (bytes of message text a second, and the index's size beside
// the data as a counter), and queries through it beside the plain scan of the same forum, on a
// large generated forum and on real list mail (batman-700.mbox imported).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/forum_catalogue.h"
#include "base/ansi_case.h"
#include "base/file.h"
#include "mail/importer.h"
#include "sample_archive.h"
#include "counting_host.h"
#include "search/query_match.h"
#include "search/search_run.h"
#include "search/trigram_index.h"

namespace {

using namespace sorvane;

constexpr int kForum = 12;

// A folder with one forum, removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/sorvane-trigram-bench-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~BenchFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  int64_t DataSize() const { return FileSize(JoinPath(path_, ForumDataFileName(kForum))); }
  int64_t IndexSize() const { return FileSize(JoinPath(path_, TrigramIndexFileName(kForum))); }

 private:
  std::string path_;
};

// The generated forum of MESSAGES messages, made once per size.
const BenchFolder& Generated(int messages) {
  static std::vector<std::pair<int, std::unique_ptr<BenchFolder>>> made;
  for (const auto& [n, folder] : made)
    if (n == messages) return *folder;
  auto folder = std::make_unique<BenchFolder>();
  SampleOptions options;
  options.messagesPerForum = messages;
  const SampleForum forum = BuildSampleForum(kForum, options);
  WriteFileReplacing(JoinPath(folder->path(), ForumIndexFileName(kForum)), forum.index);
  WriteFileReplacing(JoinPath(folder->path(), ForumDataFileName(kForum)), forum.data);
  BuildTrigramIndex(folder->path(), kForum);
  made.emplace_back(messages, std::move(folder));
  return *made.back().second;
}

// The 700 messages of the project's real list mail, imported as the importer writes them.
const BenchFolder& RealMail() {
  static const std::unique_ptr<BenchFolder> folder = [] {
    auto f = std::make_unique<BenchFolder>();
    mail::ImportOptions options;
    options.archive = f->path();
    options.forum = kForum;
    options.sources.push_back(SORVANE_MAIL_DATA "/batman-700.mbox");
    auto converter = mail::MakeSystemCharsetConverter();
    mail::RunImport(options, *converter, nullptr);
    return f;
  }();
  return *folder;
}

void Build(benchmark::State& state, const BenchFolder& folder) {
  for (auto _ : state) {
    if (BuildTrigramIndex(folder.path(), kForum) != TrigramBuild::kBuilt)
      state.SkipWithError("the build failed");
  }
  state.SetBytesProcessed(state.iterations() * folder.DataSize());
  state.counters["data_MB"] = static_cast<double>(folder.DataSize()) / 1e6;
  state.counters["index_pct"] = 100.0 * static_cast<double>(folder.IndexSize()) /
                                static_cast<double>(folder.DataSize());
}

void BM_TrigramBuildGenerated(benchmark::State& state) {
  Build(state, Generated(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_TrigramBuildGenerated)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_TrigramBuildRealMail(benchmark::State& state) { Build(state, RealMail()); }
BENCHMARK(BM_TrigramBuildRealMail)->Unit(benchmark::kMillisecond);

// Queries: a rare word (one message number), a common word, a two-word phrase.
struct Query {
  const char* text;
  int32_t mode;
};
const Query kQueries[] = {{"31415", kMatchAllWords}, {"window", kMatchAllWords},
                          {"macro recorder", kMatchExact}};
const Query kMailQueries[] = {{"accordance", kMatchAllWords}, {"batman", kMatchAllWords},
                              {"the list", kMatchExact}};

// The search of one forum as the program runs it: through the forum's index, or scanning it.
void SearchOneForum(benchmark::State& state, const BenchFolder& folder, const Query& q,
                    bool useIndex) {
  SearchRequest request;
  request.folder = folder.path();
  request.forums = {ScopeForum{kForum, folder.DataSize()}};
  request.query = q.text;
  request.matchMode = q.mode;
  request.useIndex = useIndex;
  ForumFileCache cache;
  request.cache = &cache;
  int64_t found = 0;
  for (auto _ : state) {
    bench::CountingHost host;
    const SearchOutcome outcome = RunSearchOver(request, host);
    if (useIndex && !outcome.forumsWithoutIndex.empty()) state.SkipWithError("no index");
    found = host.rows;
  }
  if (useIndex) {
    const auto index = TrigramIndex::Open(folder.path(), kForum);
    const auto candidates =
        index ? index->Candidates(kFieldEntireMessage, QueryWordsOf(q.text, q.mode), q.mode)
              : std::nullopt;
    state.counters["candidates"] = candidates ? static_cast<double>(candidates->size()) : -1;
  }
  state.counters["found"] = static_cast<double>(found);
}
void QueryThroughIndex(benchmark::State& state, const BenchFolder& folder, const Query& q) {
  SearchOneForum(state, folder, q, true);
}
void QueryByScan(benchmark::State& state, const BenchFolder& folder, const Query& q) {
  SearchOneForum(state, folder, q, false);
}

void BM_TrigramQueryGenerated(benchmark::State& state) {
  QueryThroughIndex(state, Generated(40000), kQueries[state.range(0)]);
}
void BM_ScanQueryGenerated(benchmark::State& state) {
  QueryByScan(state, Generated(40000), kQueries[state.range(0)]);
}
void BM_TrigramQueryRealMail(benchmark::State& state) {
  QueryThroughIndex(state, RealMail(), kMailQueries[state.range(0)]);
}
void BM_ScanQueryRealMail(benchmark::State& state) {
  QueryByScan(state, RealMail(), kMailQueries[state.range(0)]);
}
BENCHMARK(BM_TrigramQueryGenerated)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanQueryGenerated)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrigramQueryRealMail)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanQueryRealMail)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// Search: the folded word scan over a long text, and whole searches of a sample archive on
// disk in each mode (a word found nowhere, a word found often, two words, any word, a phrase)
// and over a scrambled index, each at two sizes a factor 10 apart, on one thread and on two.
// Bytes per second count the data files searched.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "archive/forum_catalogue.h"
#include "counting_host.h"
#include "base/file.h"
#include "sample_archive.h"
#include "search/folded_find.h"
#include "search/search_run.h"

namespace {

using namespace sorvane;

// A sample archive written once per size into a folder removed at exit.
class ArchiveFolder {
 public:
  explicit ArchiveFolder(int messagesPerForum,
                         ForumEncoding encoding = ForumEncoding::kWindows1252) {
    char pattern[] = "/tmp/sorvane-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path_ = pattern;
    SampleOptions options;
    options.messagesPerForum = messagesPerForum;
    options.encoding = encoding;
    std::string error;
    if (!WriteSampleArchive(path_, options, &error)) std::abort();
    for (int n = 1; n < kFavoritesForum; ++n)
      dataBytes_ += FileSize(JoinPath(path_, ForumDataFileName(n)));
  }
  ~ArchiveFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  int64_t dataBytes() const { return dataBytes_; }

  // The index of forum 1 shuffled: its rows point all over the data file.
  void ScrambleForumOne() {
    std::string index;
    ReadWholeFile(JoinPath(path_, ForumIndexFileName(1)), &index);
    std::vector<std::string> lines;
    for (size_t start = 0, lf; (lf = index.find('\n', start)) != std::string::npos; start = lf + 1)
      lines.push_back(index.substr(start, lf - start + 1));
    std::shuffle(lines.begin(), lines.end(), std::mt19937(5));
    index.clear();
    for (const std::string& line : lines) index += line;
    File::CreateForWriting(JoinPath(path_, ForumIndexFileName(1))).WriteAll(index);
  }

 private:
  std::string path_;
  int64_t dataBytes_ = 0;
};

ArchiveFolder& Archive(int messagesPerForum,
                       ForumEncoding encoding = ForumEncoding::kWindows1252) {
  static std::map<std::pair<int, ForumEncoding>, std::unique_ptr<ArchiveFolder>> archives;
  auto& archive = archives[{messagesPerForum, encoding}];
  if (!archive) archive = std::make_unique<ArchiveFolder>(messagesPerForum, encoding);
  return *archive;
}

using bench::CountingHost;

struct Query {
  const char* text;
  int32_t mode;
};

// Benchmark argument 1 picks the query.
const Query kQueries[] = {
    {"xylophone", kMatchAllWords},          // found nowhere
    {"diorama", kMatchAllWords},            // found in thousands of messages
    {"scroll m\xfcller", kMatchAllWords},   // two words, both in most long messages
    {"zebra caf\xe9", kMatchAnyWord},       // any of two, one found nowhere
    {"button scroll", kMatchExact},         // a phrase
    {"xylophone diorama", kMatchAllWords},  // two words, the first found nowhere
};

void SearchArchive(benchmark::State& state, ArchiveFolder& archive, const Query& query,
                   int threads = 1, bool countWords = false) {
  SearchRequest request;
  request.threads = threads;
  request.countWords = countWords;
  request.folder = archive.path();
  request.forums = ForumsInScope(request.folder, 0, [](int n) { return n < kFavoritesForum; });
  request.query = query.text;
  request.matchMode = query.mode;
  request.field = kFieldEntireMessage;
  int64_t rows = 0;
  for (auto _ : state) {
    CountingHost host;
    RunSearchOver(request, host);
    rows = host.rows;
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * archive.dataBytes());
}

void BM_SearchArchive(benchmark::State& state) {
  SearchArchive(state, Archive(static_cast<int>(state.range(0))),
                kQueries[static_cast<size_t>(state.range(1))], static_cast<int>(state.range(2)));
}
// Argument 3: the threads that read and test messages.
BENCHMARK(BM_SearchArchive)
    ->ArgsProduct({{300, 3000}, {0, 1, 2, 3, 4}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same archive in Windows-1252 (argument 3: 0) and in UTF-8 (1), with a sixth of the
// UTF-8 words Cyrillic, Greek or Chinese; compare the bytes per second. Both are searched
// without their trigram indexes (none is built here) and on one thread.
void BM_SearchArchiveEncoding(benchmark::State& state) {
  const ForumEncoding encoding =
      state.range(2) == 0 ? ForumEncoding::kWindows1252 : ForumEncoding::kUtf8;
  SearchArchive(state, Archive(static_cast<int>(state.range(0)), encoding),
                kQueries[static_cast<size_t>(state.range(1))]);
}
BENCHMARK(BM_SearchArchiveEncoding)
    ->ArgsProduct({{3000}, {0, 1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Two words in the all-words mode, with the messages holding each word counted (argument 3:
// 1) or not: counting looks for every word in every message, where the search alone looks for
// the second word only in the messages holding the first. Argument 2 picks the query: both
// words common, or the first found nowhere.
void BM_SearchCountingWords(benchmark::State& state) {
  SearchArchive(state, Archive(static_cast<int>(state.range(0))),
                kQueries[static_cast<size_t>(state.range(1))], 1, state.range(2) != 0);
}
BENCHMARK(BM_SearchCountingWords)
    ->ArgsProduct({{300, 3000}, {2, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same archive with forum 1's index shuffled (of 14 forums): sorting by offset keeps the
// cost near the sound index's.
void BM_SearchScrambledIndex(benchmark::State& state) {
  static std::map<int, std::unique_ptr<ArchiveFolder>> scrambled;
  const int messages = static_cast<int>(state.range(0));
  auto& archive = scrambled[messages];
  if (!archive) {
    archive = std::make_unique<ArchiveFolder>(messages);
    archive->ScrambleForumOne();
  }
  SearchArchive(state, *archive, kQueries[0]);
}
BENCHMARK(BM_SearchScrambledIndex)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The scan alone, in memory, over one long text: a word found nowhere whose rarest letter is
// rare, and one whose rarest letter is common (found in a message of four), each counted.
// Argument 3: the text and the word in Windows-1252 (0) or UTF-8 (1); and a Cyrillic word
// found nowhere in UTF-8 (2).
void BM_FoldedWordScan(benchmark::State& state) {
  SampleOptions options;
  options.messagesPerForum = static_cast<int>(state.range(0));
  options.encoding = state.range(2) == 0 ? ForumEncoding::kWindows1252 : ForumEncoding::kUtf8;
  const std::string text = BuildSampleForum(12, options).data;
  const char* spelled = state.range(2) == 2 ? "ПРИВЕТСТВИЕ" : state.range(1) == 0 ? "xylophone" : "diorama";
  const FoldedWord word(spelled, options.encoding);
  for (auto _ : state) {
    size_t found = 0;
    for (size_t at = word.FindIn(text); at != std::string::npos; at = word.FindIn(text, at + 1))
      ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FoldedWordScan)
    ->ArgsProduct({{300, 3000}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

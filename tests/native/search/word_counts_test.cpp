// The per-word counts of a search that found nothing or little: gathered as the search goes
// (and afterwards through the trigram index) they equal what each word alone finds, and the
// text the viewer shows.
#include <gtest/gtest.h>

#include <random>

#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "search/query_match.h"
#include "search/search_run.h"
#include "search/trigram_index.h"
#include "search/word_counts.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

TEST(WordCounts, EqualWhatEachWordFindsAloneWhenTheyMayBeShown) {
  std::mt19937 random(77);
  int shown = 0;
  for (int archive = 0; archive < 40; ++archive) {
    TempFolder folder;
    const std::vector<int> forums = {1, 2, 3};
    // Every other archive through the trigram indexes: the rows they leave out are counted
    // from the rows each word's trigrams name.
    const std::string sample = WriteRandomArchive(folder, random, archive % 2 == 1);
    ForumFileCache cache;
    for (int q = 0; q < 10; ++q) {
      const std::string query = RandomQuery(sample, random) + " " + RandomQuery(sample, random);
      SearchRequest request =
          RequestOver(folder, forums, query, kMatchAllWords, static_cast<int32_t>(random() % 3));
      request.countWords = true;
      if (q % 2) request.cache = &cache;
      const std::vector<std::string> words = QueryWordsAsTyped(request.query, kMatchAllWords);
      if (words.size() < 2) continue;
      std::vector<int64_t> alone;
      for (const std::string& word : words) {
        SearchRequest one = request;
        one.query = word;
        alone.push_back(static_cast<int64_t>(ReferenceSearch(one).size()));
      }
      const std::string what = "archive " + std::to_string(archive) + " query '" +
                               request.query + "' field " + std::to_string(request.field);
      // Here, and on threads of their own a few rows at a time: the same counts.
      for (int threads : {1, 2 + q % 2}) {
        request.threads = threads;
        request.taskRows = 1 + q % 5;
        RecordingHost host;
        const SearchOutcome outcome = RunSearchOver(request, host);
        if (ShowsWordCounts(outcome.found, alone)) {
          EXPECT_EQ(outcome.wordCounts, alone) << what << " on " << threads;
          shown += threads == 1;
        } else {
          EXPECT_TRUE(outcome.wordCounts.empty()) << what << " on " << threads;
        }
      }
    }
  }
  EXPECT_GT(shown, 50);
}

TEST(WordCounts, OnlyAllWordsSearchesOfTwoWordsOrMoreAreCounted) {
  TempFolder folder;
  WriteForum(folder, 1, {IndexLine("a", "b", 1, 6), IndexLine("c", "d", 7, 6)}, "bloat\ncakes\n");
  SearchRequest request;
  request.folder = folder.path();
  request.forums = {ScopeForum{1, 12}};
  request.countWords = true;
  struct Case {
    const char* query;
    int32_t mode;
    std::vector<int64_t> counts;
  } cases[] = {
      {"bloat cakes", kMatchAllWords, {1, 1}},
      {"bloat fq_codel cakes", kMatchAllWords, {1, 0, 1}},
      {"bloat cakes", kMatchAnyWord, {}},
      {"bloat cakes", kMatchExact, {}},
      {"bloat", kMatchAllWords, {}},
  };
  for (const Case& c : cases) {
    request.query = c.query;
    request.matchMode = c.mode;
    RecordingHost host;
    EXPECT_EQ(RunSearchOver(request, host).wordCounts, c.counts) << c.query << " " << c.mode;
  }
}

TEST(WordCounts, AForumSearchedThroughItsIndexIsCountedFromTheRowsItNames) {
  // 80 messages: "quokka" in two, "wombat" in fifty, both in none, "ox" in every one.
  TempFolder folder;
  std::vector<std::string> lines;
  std::string data;
  for (int i = 0; i < 80; ++i) {
    std::string text = "ox message " + std::to_string(i);
    if (i == 6 || i == 70) text += " quokka";
    if (i % 8 < 5) text += " wombat";
    text += "\n";
    lines.push_back(IndexLine("s", "a", static_cast<int64_t>(data.size()) + 1,
                              static_cast<int64_t>(text.size())));
    data += text;
  }
  WriteForum(folder, 2, lines, data);
  ASSERT_EQ(BuildTrigramIndex(folder.path(), 2), TrigramBuild::kBuilt);
  SearchRequest request;
  request.folder = folder.path();
  request.forums = {ScopeForum{2, static_cast<int64_t>(data.size())}};
  request.field = kFieldEntireMessage;
  request.countWords = true;
  struct Case {
    const char* query;
    int32_t found;
    std::vector<int64_t> counts;
  } cases[] = {
      {"quokka wombat", 0, {2, 50}},
      {"wombat quokka ox", 0, {50, 2, 80}},  // a word too short for the index: every row
      {"message wombat", 50, {}},            // found plenty: nothing to say
  };
  for (const Case& c : cases) {
    request.query = c.query;
    RecordingHost host;
    const SearchOutcome outcome = RunSearchOver(request, host);
    EXPECT_EQ(outcome.found, c.found) << c.query;
    EXPECT_TRUE(outcome.forumsWithoutIndex.empty()) << c.query;
    EXPECT_EQ(outcome.wordCounts, c.counts) << c.query;
  }
}

TEST(WordCounts, TheTextSaysWhatHappenedAndCountsEachWordInQueryOrder) {
  const std::vector<std::string> words = {"bloat", "fq_codel", "cakes"};
  EXPECT_EQ(WordCountsText(words, {2913, 41, 0}, 0, kFieldEntireMessage),
            "No message holds all 3 words.\r\n\r\n"
            "bloat: 2,913 messages\r\nfq_codel: 41 messages\r\ncakes: 0 messages\r\n");
  EXPECT_EQ(WordCountsText({"a", "b"}, {40, 1}, 1, kFieldSubjectOnly),
            "Only 1 message holds all 2 words in its subject.\r\n\r\na: 40 messages\r\n"
            "b: 1 message\r\n");
  EXPECT_EQ(WordCountsText({"a", "b"}, {4000, 1200}, 12, kFieldAuthorOnly).substr(0, 59),
            "Only 12 messages hold all 2 words in its author's name.\r\n\r\n");

  EXPECT_TRUE(ShowsWordCounts(0, {0, 0}));
  EXPECT_TRUE(ShowsWordCounts(10, {100, 5}));   // a tenth of the most common word
  EXPECT_FALSE(ShowsWordCounts(11, {100, 5}));
  EXPECT_FALSE(ShowsWordCounts(0, {}));          // not counted
  EXPECT_TRUE(CountsWords(kMatchAllWords, 2));
  EXPECT_FALSE(CountsWords(kMatchAllWords, 1));
  EXPECT_FALSE(CountsWords(kMatchAnyWord, 3));
  EXPECT_FALSE(CountsWords(kMatchAllWords, 65));
}

}  // namespace
}  // namespace sorvane::testing

// The search run behind its host: the same rows in the same order as the message-by-message
// search over damaged archives, on one thread and on several, the forum loop and what it
// skips, the progress it reports, the cadence of its updates and pumps, and cancelling.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "search/search_run.h"
#include "search/trigram_index.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(SearchRun, FindsWhatTheMessageByMessageSearchFindsOverDamagedArchives) {
  std::mt19937 random(2024);
  int rowsCompared = 0;
  for (int archive = 0; archive < 150; ++archive) {
    TempFolder folder;
    const std::vector<int> forums = {1, 2, 3};
    // Every other archive is searched through the forums' trigram indexes, which must find
    // the very rows the scan finds.
    const bool indexed = archive % 2 == 1;
    const std::string sample = WriteRandomArchive(folder, random, indexed);
    // The program keeps what one search read for the next: the same rows through it.
    ForumFileCache cache;
    for (int q = 0; q < 12; ++q) {
      // Mode -1: no mode selected, the whole query is one word.
      const int32_t mode = static_cast<int32_t>(random() % 4) - 1;
      const int32_t field = static_cast<int32_t>(random() % 3);
      const SearchRequest request =
          RequestOver(folder, forums, RandomQuery(sample, random), mode, field);
      int32_t steps = 0;
      int64_t scanned = 0;
      const Strings expected = ReferenceSearch(request, &steps, &scanned);
      RecordingHost host;
      const SearchOutcome outcome = RunSearchOver(request, host);
      ASSERT_EQ(host.Rows(), expected)
          << "archive " << archive << " query '" << request.query << "' mode "
          << request.matchMode << " field " << request.field;
      EXPECT_EQ(outcome.found, static_cast<int32_t>(expected.size()));
      EXPECT_FALSE(outcome.cancelled);
      SearchRequest throughCache = request;
      throughCache.cache = &cache;
      RecordingHost cached;
      RunSearchOver(throughCache, cached);
      ASSERT_EQ(cached.Rows(), expected) << "through the cache: archive " << archive;
      // On threads of their own, a few rows at a time: the same rows in the same order, and
      // the same progress.
      SearchRequest threaded = q % 2 ? throughCache : request;
      threaded.threads = 2 + q % 2;
      threaded.taskRows = 1 + q % 5;
      RecordingHost onThreads;
      RunSearchOver(threaded, onThreads);
      ASSERT_EQ(onThreads.Rows(), expected) << "on threads: archive " << archive;
      EXPECT_EQ(onThreads.events.back().progress.barSteps, host.events.back().progress.barSteps);
      EXPECT_EQ(onThreads.events.back().progress.scannedBytes,
                host.events.back().progress.scannedBytes);
      if (indexed) {
        EXPECT_TRUE(outcome.forumsWithoutIndex.empty()) << "archive " << archive;
      }
      const SearchProgress last = host.Events(HostEvent::kProgress).back().progress;
      // Through an index the skipped messages count in one step at the end of their forum.
      if (field == kFieldEntireMessage && !indexed) {
        EXPECT_EQ(last.barSteps, steps) << "archive " << archive;
        EXPECT_EQ(last.scannedBytes, scanned) << "archive " << archive;
      }
      rowsCompared += static_cast<int>(expected.size());
    }
  }
  EXPECT_GT(rowsCompared, 2000);  // the queries do find things
}

TEST(SearchRun, ALargeScrambledIndexFindsWhatTheMessageByMessageSearchFinds) {
  // Enough messages and bytes for many slices of rows and many reads, indexed in a shuffled
  // order with overlapping and out-of-file rows among them.
  std::mt19937 random(99);
  std::string data;
  Strings lines;
  for (int i = 0; i < 4000; ++i) {
    std::string text(300 + random() % 400, 'x');
    if (i % 37 == 0) text.replace(random() % 250, 6, "Needle");
    if (i % 53 == 0) text.replace(random() % 250, 4, "n\xe9" "e");
    lines.push_back(IndexLine("s", "a", static_cast<int64_t>(data.size()) + 1,
                              static_cast<int64_t>(text.size())));
    data += text;
  }
  for (int i = 0; i < 60; ++i)
    lines.push_back(IndexLine("odd", "a", static_cast<int64_t>(random() % (data.size() + 5000)),
                              static_cast<int64_t>(random() % 100000)));
  std::shuffle(lines.begin(), lines.end(), random);
  TempFolder folder;
  WriteForum(folder, 6, lines, data);
  for (const char* query : {"needle", "N\xc9" "E", "needle n\xe9" "e"}) {
    for (int threads : {1, 2, 4}) {
      SearchRequest request = RequestOver(folder, {6}, query, kMatchAnyWord, kFieldEntireMessage);
      request.threads = threads;
      request.taskRows = 300;
      int32_t steps = 0;
      RecordingHost host;
      RunSearchOver(request, host);
      EXPECT_EQ(host.Rows(), ReferenceSearch(request, &steps)) << query << " on " << threads;
      EXPECT_EQ(host.events.back().progress.barSteps, steps) << query << " on " << threads;
    }
  }
}

TEST(SearchRun, ForumsComeInOrderAndWhatCannotBeReadIsTold) {
  TempFolder folder;
  const std::string data = "hit one\nhit two\n";
  const Strings twoHits = {IndexLine("a", "b", 1, 8), IndexLine("c", "d", 9, 8)};
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9}) WriteForum(folder, n, twoHits, data);
  folder.Remove(ForumDataFileName(2));                      // no data file: no forum here
  folder.Remove(ForumIndexFileName(3));                     // data without an index
  WriteForum(folder, 4, {IndexLine("a", "b", 1, 8)}, data);  // one line: skipped as listed
  folder.Write(ForumIndexFileName(5), twoHits[0] + "\n" + twoHits[1]);  // second line unended
  // Files that are there but cannot be read: folders of their names.
  folder.Remove(ForumDataFileName(6));
  ASSERT_EQ(mkdir(folder.File(ForumDataFileName(6)).c_str(), 0755), 0);
  folder.Remove(ForumIndexFileName(7));
  ASSERT_EQ(mkdir(folder.File(ForumIndexFileName(7)).c_str(), 0755), 0);
  for (int32_t field : {kFieldEntireMessage, kFieldSubjectOnly}) {
    RecordingHost host;
    const SearchOutcome outcome =
        RunSearchOver(RequestOver(folder, {9, 1, 2, 3, 4, 5, 6, 7},
                                  field == kFieldSubjectOnly ? "A" : "HIT", kMatchAllWords, field),
                      host);
    std::vector<int> started;
    for (const HostEvent& e : host.Events(HostEvent::kForum)) started.push_back(e.forum);
    EXPECT_EQ(started, (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7}));  // every one is announced
    // A subject search needs only the index: it reads forum 6, whose data file it does not
    // open.
    const Strings found = field == kFieldSubjectOnly
                              ? Strings{Row(twoHits[0], 9), Row(twoHits[0], 1), Row(twoHits[0], 6)}
                              : Strings{Row(twoHits[0], 9), Row(twoHits[1], 9),
                                        Row(twoHits[0], 1), Row(twoHits[1], 1)};
    EXPECT_EQ(host.Rows(), found);
    std::vector<std::string> skipped;
    for (const SkippedForum& s : outcome.skipped)
      skipped.push_back(std::to_string(s.forum) + " " + s.file + (s.whole ? "" : " part"));
    const Strings expected = field == kFieldSubjectOnly
                                 ? Strings{"3 FORUM3.IDX", "7 FORUM7.IDX"}
                                 : Strings{"3 FORUM3.IDX", "6 FORUM6.DAT", "7 FORUM7.IDX"};
    EXPECT_EQ(skipped, expected) << field;
  }
}

TEST(SearchRun, WhatWasSkippedIsToldInSentences) {
  EXPECT_EQ(SkippedText({}), "");
  EXPECT_EQ(SkippedText({SkippedForum{7, "FORUM7.DAT", true}}),
            "Forum 7 was not searched: FORUM7.DAT could not be read.");
  EXPECT_EQ(SkippedText({SkippedForum{3, "FORUM3.IDX", true}, SkippedForum{12, "FORUM12.DAT", false}}),
            "Forum 3 was not searched: FORUM3.IDX could not be read. Forum 12 was searched only "
            "in part: FORUM12.DAT could not be read whole.");
}

TEST(SearchRun, ScopesCoverMarkedForumsOrOneForumWithItsData) {
  TempFolder folder;
  WriteForum(folder, 2, {"a", "b"}, std::string(300, 'x'));
  WriteForum(folder, 5, {"a", "b"}, std::string(50, 'x'));
  auto marked = [](int n) { return n == 2 || n == 3 || n == 5; };
  const std::vector<ScopeForum> all = ForumsInScope(folder.path(), 0, marked);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].forum, 3);
  EXPECT_EQ(all[1].dataSize, -1);  // marked without a data file: still searched for
  EXPECT_EQ(TotalDataSize(all), 350);
  EXPECT_EQ(ForumsInScope(folder.path(), 5, marked).size(), 1u);
  EXPECT_TRUE(ForumsInScope(folder.path(), 3, marked).empty());
  EXPECT_TRUE(ForumsInScope(folder.path(), -1, marked).empty());
  EXPECT_TRUE(ForumsInScope(folder.path(), 16, marked).empty());
}

// A forum of COUNT messages, every STRIDE-th holding the word "needle".
void WriteLongForum(const TempFolder& folder, int forum, int count, int stride) {
  std::string data;
  Strings lines;
  for (int i = 0; i < count; ++i) {
    const std::string text =
        "message " + std::to_string(i) + (i % stride == 0 ? " needle\n" : "\n");
    lines.push_back(IndexLine("s" + std::to_string(i), "a", static_cast<int64_t>(data.size()) + 1,
                              static_cast<int64_t>(text.size())));
    data += text;
  }
  WriteForum(folder, forum, lines, data);
}

TEST(SearchRun, UpdatesComeEveryThirtyMillisecondsAtTheFirstRowAndAtTheEnd) {
  TempFolder folder;
  WriteLongForum(folder, 1, 20000, 1000);
  for (int threads : {1, 2})
  for (int32_t field : {kFieldEntireMessage, kFieldSubjectOnly}) {
    SCOPED_TRACE("field " + std::to_string(field) + " on " + std::to_string(threads));
    RecordingHost host;
    host.msPerClockRead = 1;
    SearchRequest request = RequestOver(folder, {1}, field == kFieldSubjectOnly ? "s1" : "needle",
                                        kMatchAnyWord, field);
    request.threads = threads;
    request.taskRows = 500;
    const SearchOutcome outcome = RunSearchOver(request, host);
    ASSERT_GT(outcome.found, 2);
    const std::vector<HostEvent>& events = host.events;
    // The first row is shown, and pumped for, at once.
    const auto firstRow = std::find_if(
        events.begin(), events.end(), [](const HostEvent& e) { return e.kind == HostEvent::kRow; });
    ASSERT_NE(firstRow, events.end());
    ASSERT_EQ((firstRow + 1)->kind, HostEvent::kProgress);
    EXPECT_EQ((firstRow + 1)->progress.found, 1);
    EXPECT_EQ((firstRow + 2)->kind, HostEvent::kPump);
    // Every other update is at least 30 ms after the one before; each but the last is followed
    // by a pump; the last one counts everything.
    const std::vector<HostEvent> updates = host.Events(HostEvent::kProgress);
    ASSERT_GT(updates.size(), 5u) << "a long search keeps the windows alive";
    for (size_t i = 2; i + 1 < updates.size(); ++i)
      EXPECT_GE(updates[i].at - updates[i - 1].at, 30) << i;
    EXPECT_EQ(host.Events(HostEvent::kPump).size(), updates.size() - 1);
    EXPECT_EQ(events.back().kind, HostEvent::kProgress);
    EXPECT_EQ(events.back().progress.found, outcome.found);
    // Nothing waits long: no stretch of the clock without an update is longer than 30 ms plus
    // the few rows between two readings of it.
    for (size_t i = 1; i < updates.size(); ++i) EXPECT_LE(updates[i].at - updates[i - 1].at, 40);
  }
}

TEST(SearchRun, ASearchWithoutRowsOrTimeReportsOnceAtTheEnd) {
  TempFolder folder;
  WriteLongForum(folder, 1, 50, 1000);
  RecordingHost host;  // the clock stands still
  const SearchOutcome outcome =
      RunSearchOver(RequestOver(folder, {1}, "nowhere", kMatchAllWords, kFieldEntireMessage), host);
  EXPECT_EQ(outcome.found, 0);
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].kind, HostEvent::kForum);
  EXPECT_EQ(host.events[1].kind, HostEvent::kProgress);
  EXPECT_EQ(host.events[1].progress.totalBytes, FileSize(folder.File("FORUM1.DAT")));
  EXPECT_EQ(host.events[1].progress.barSteps, 51);  // one per message and the empty element
}

TEST(SearchRun, CancellingStopsAtThePumpThatHearsItAndKeepsTheRowsFound) {
  TempFolder folder;
  WriteLongForum(folder, 1, 20000, 100);
  WriteLongForum(folder, 2, 100, 1);
  for (int threads : {1, 3})
  for (int32_t field : {kFieldEntireMessage, kFieldSubjectOnly}) {
    SCOPED_TRACE("field " + std::to_string(field) + " on " + std::to_string(threads));
    RecordingHost host;
    host.msPerClockRead = 1;
    int pumps = 0;
    host.cancelAt = [&] { return ++pumps == 3; };
    SearchRequest request = RequestOver(folder, {1, 2}, field == kFieldSubjectOnly ? "s" : "needle",
                                        kMatchAllWords, field);
    request.threads = threads;
    request.taskRows = 500;
    const SearchOutcome outcome = RunSearchOver(request, host);
    EXPECT_TRUE(outcome.cancelled);
    // Nothing more after the pump that cancelled but the closing update; forum 2 never came.
    const std::vector<HostEvent>& events = host.events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, HostEvent::kPump);
    EXPECT_EQ(events.back().kind, HostEvent::kProgress);
    EXPECT_EQ(host.Events(HostEvent::kForum).size(), 1u);
    EXPECT_EQ(outcome.found, static_cast<int32_t>(host.Rows().size()));
    EXPECT_GT(outcome.found, 0);
    EXPECT_LT(outcome.found, field == kFieldSubjectOnly ? 20000 : 200);
  }
}

TEST(SearchRun, ProgressCountsEachMessagesIndexLengthInIndexOrder) {
  TempFolder folder;
  // A message as big as a hundred steps moves the bar one step; the next message and the
  // empty element after the last line each move it one more; scrambled offsets do not change
  // that.
  const std::string data = std::string(2400, 'y') + "y";
  WriteForum(folder, 2, {IndexLine("small", "b", 2401, 1), IndexLine("big", "a", 1, 2400)}, data);
  WriteForum(folder, 3, {IndexLine("big", "a", 1, 2400), IndexLine("small", "b", 2401, 1)}, data);
  for (int forum : {2, 3}) {
    RecordingHost host;
    RunSearchOver(RequestOver(folder, {forum}, "y", kMatchAnyWord, kFieldEntireMessage), host);
    const SearchProgress last = host.events.back().progress;
    EXPECT_EQ(last.barSteps, forum == 3 ? 3 : 2) << forum;
    EXPECT_EQ(last.scannedBytes, 2401);
    EXPECT_EQ(host.Rows().size(), 2u);
    EXPECT_EQ(host.Rows()[0], Row(forum == 3 ? IndexLine("big", "a", 1, 2400)
                                             : IndexLine("small", "b", 2401, 1),
                                  forum));
  }
}

// Index files read by one search serve the next, until they change.
TEST(ForumFileCache, KeepsLinesUntilTheFileChanges) {
  TempFolder folder;
  const std::string path = folder.File("FORUM1.IDX");
  WriteForum(folder, 1, {IndexLine("a", "x", 1, 1), IndexLine("b", "y", 2, 1)}, "12");
  ForumFileCache cache;
  const std::vector<std::string_view>* first = cache.Lines(path);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ(cache.Lines(path), first);  // the same lines, not read again
  WriteForum(folder, 1, {IndexLine("a", "x", 1, 1), IndexLine("b", "y", 2, 1),
                         IndexLine("c", "z", 1, 2)}, "12");
  const std::vector<std::string_view>* again = cache.Lines(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 3u);
  EXPECT_EQ((*again)[2].substr(0, 1), "c");
  EXPECT_FALSE(cache.Lines(folder.File("FORUM9.IDX")));
  // A search through the cache finds what one without it finds.
  SearchRequest request = RequestOver(folder, {1}, "z", kMatchAnyWord, kFieldAuthorOnly);
  RecordingHost plain, cached;
  RunSearchOver(request, plain);
  request.cache = &cache;
  RunSearchOver(request, cached);
  EXPECT_EQ(cached.Rows(), plain.Rows());
  EXPECT_EQ(cached.Rows().size(), 1u);
}

// Lines read ahead are the ones a search gets; a file that changed since is read again, and a
// preload never takes the place of what a search holds.
TEST(ForumFileCache, PreloadsLinesForTheNextSearch) {
  TempFolder folder;
  const std::string path = folder.File("FORUM1.IDX");
  WriteForum(folder, 1, {IndexLine("a", "x", 1, 1), IndexLine("b", "y", 2, 1)}, "12");
  ForumFileCache cache;
  EXPECT_FALSE(cache.HeldLines(path));
  EXPECT_FALSE(cache.Preload(folder.File("FORUM9.IDX")));
  ASSERT_TRUE(cache.Preload(path));
  const std::vector<std::string_view>* held = cache.HeldLines(path);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->size(), 2u);
  EXPECT_EQ(cache.Lines(path), held);
  EXPECT_TRUE(cache.Preload(path));  // kept already
  EXPECT_EQ(cache.HeldLines(path), held);

  WriteForum(folder, 1, {IndexLine("a", "x", 1, 1), IndexLine("b", "y", 2, 1),
                         IndexLine("c", "z", 1, 2)}, "12");
  EXPECT_FALSE(cache.HeldLines(path));
  EXPECT_FALSE(cache.Preload(path));  // the stale lines are the searching thread's to drop
  const std::vector<std::string_view>* again = cache.Lines(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 3u);
}

// Data files opened by one search serve the next from their start, until they change.
TEST(ForumFileCache, KeepsDataFilesOpenUntilTheyChange) {
  TempFolder folder;
  const std::string path = folder.File("FORUM2.DAT");
  WriteForum(folder, 2, {IndexLine("a", "x", 1, 8), IndexLine("b", "y", 9, 8)},
             "one fishtwo cats");
  ForumFileCache cache;
  File* first = cache.DataFile(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.DataFile(path), first);
  EXPECT_FALSE(cache.DataFile(folder.File("FORUM9.DAT")));

  SearchRequest request = RequestOver(folder, {2}, "cats", kMatchAnyWord, kFieldEntireMessage);
  request.cache = &cache;
  // Twice through the same open file (the first search left it at its end), then after the
  // file grew: each search reads what the file holds.
  for (int round = 0; round < 2; ++round) {
    RecordingHost host;
    RunSearchOver(request, host);
    EXPECT_EQ(host.Rows(), (std::vector<std::string>{Row(IndexLine("b", "y", 9, 8), 2)})) << round;
  }
  WriteForum(folder, 2, {IndexLine("a", "x", 1, 8), IndexLine("b", "y", 9, 8),
                         IndexLine("c", "z", 17, 9)},
             "one fishtwo catsred cats");
  RecordingHost grown;
  RunSearchOver(request, grown);
  EXPECT_EQ(grown.Rows().size(), 2u);
  EXPECT_EQ(grown.Rows().back(), Row(IndexLine("c", "z", 17, 9), 2));
}

}  // namespace
}  // namespace sorvane::testing

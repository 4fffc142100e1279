// The trigram index against the plain scan: random queries over generated forums with damaged
// rows must find exactly the rows a scan finds; a stale or unfinished index is never opened;
// appending keeps the finished segments and gives the file a fresh build gives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/index_line.h"
#include "base/ansi_case.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "sample_archive.h"
#include "scratch_folder.h"
#include "search_fixture.h"
#include "search/background_indexer.h"
#include "search/posting_list.h"
#include "search/query_match.h"
#include "search/search_run.h"
#include "search/trigram_index.h"

namespace sorvane {
namespace {

struct ForumFiles {
  std::string index, data;
};

std::vector<std::string> SplitLines(const std::string& index) {
  std::vector<std::string> lines;
  for (std::string_view l : IndexFileLines(index)) lines.emplace_back(l);
  return lines;
}

// A generated forum with a message of accented and odd bytes, and rows that point anywhere or
// lack fields, spread among the good ones; the index ends in an unfinished line.
ForumFiles DamagedForum(int forum, int messages, uint32_t seed) {
  SampleOptions options;
  options.messagesPerForum = messages;
  options.seed = seed;
  SampleForum sample = BuildSampleForum(forum, options);
  ForumFiles f{"", sample.data};
  std::vector<std::string> lines = SplitLines(sample.index);

  const std::string odd =
      "Subject: \xC9t\xE9 \xE0 Caf\xC9  na\xCFve\n\xFF\xDF\xF7\xD7 \xE6\xC6 \xF8\xD8 "
      "a  b   c    d\tTAB\r\nCRLF \x80\x9F\x8A\x9A end\n";
  IndexEntry entry;
  entry.subject = "\xC9t\xE9 \xE0 Caf\xC9";
  entry.author = "Z\xF6\xE9 \xFF\xF7";
  entry.date = "May 01, 2003 10:00 AM";
  entry.number = 9000;
  entry.offset = static_cast<int64_t>(f.data.size()) + 1;
  entry.length = static_cast<int64_t>(odd.size());
  f.data += odd;
  lines.push_back(FormatIndexLine(entry));

  const auto size = static_cast<int64_t>(f.data.size());
  const std::string n = PlainNumber(forum);
  auto row = [&](const std::string& subject, int64_t offset, int64_t length) {
    return subject + "\tDamage Author\tJune 02, 2004 01:02 PM\t1\t" + PlainNumber(offset) + "\t" +
           PlainNumber(length);
  };
  const std::vector<std::string> damaged = {
      row("Past the end", size + 50, 30),
      row("Reaches past the end", size - 10, 100),
      row("Negative length", 1, -5),
      row("Negative offset", -20, 60),
      row("Zero offset", 0, 200),
      row("Overlapping", size / 3, size / 4),
      row("Whole file", 1, size),
      row("Zero length", 40, 0),
      "Only a subject with window text",
      "A subject\tJos\xE9 alone",
      "Four fields\tAuthor\tJune 02, 2004 01:02 PM\t" + n,
      "Five fields\tAuthor\tJune 02, 2004 01:02 PM\t7\t" + PlainNumber(size / 2),
      "Odd numbers\tAuthor\tdate\t1\t12abc\t3e2",
      "Spaced numbers\tAuthor\tdate\t1\t  200\t 150.6",
      "",
      "Favorites line\tAuthor\tdate\t1\t1\t400\r",
      "\t\t\t\t\t",
  };
  std::mt19937 random(seed);
  for (const std::string& d : damaged) {
    const size_t at = random() % (lines.size() + 1);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), d);
  }
  for (const std::string& l : lines) f.index += l + "\n";
  f.index += "Unfinished\tline\twithout its end";
  return f;
}

// The scan the index must agree with: each row read the plain way, its message the bytes its
// offset and length name that exist, folded and matched.
class ReferenceForum {
 public:
  ReferenceForum(const ForumFiles& f, int forum) {
    for (const std::string& line : SplitLines(f.index)) {
      const testing::PlainRow row = testing::ReadPlainRow(line, forum);
      std::string subject = row.subject, author = row.author;
      std::string message = testing::PlainMessage(row, f.data);
      for (std::string* t : {&subject, &author, &message}) UpperCaseAnsi(*t);
      texts_[0].push_back(message);
      texts_[1].push_back(subject);
      texts_[2].push_back(author);
    }
  }
  std::vector<int32_t> Matches(int32_t field, const std::vector<std::string>& words,
                               int32_t mode) const {
    std::vector<int32_t> rows;
    const std::vector<std::string>& texts = texts_[field];
    for (size_t i = 0; i < texts.size(); ++i)
      if (TextMatches(texts[i], words, mode)) rows.push_back(static_cast<int32_t>(i));
    return rows;
  }

 private:
  std::vector<std::string> texts_[3];  // by search field
};

// Whether the index may rightly give no answer: a word it must look for is too short.
bool TooShortForTheIndex(const std::vector<std::string>& words, int32_t mode) {
  if (mode == kMatchExact || words.size() == 1) return words[0].size() < 3;
  if (mode == kMatchAnyWord)
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.size() < 3; });
  return std::all_of(words.begin(), words.end(), [](const std::string& w) { return w.size() < 3; });
}

class QueryMaker {
 public:
  QueryMaker(const std::vector<ForumFiles>& forums, uint32_t seed) : forums_(forums), random_(seed) {
    for (const ForumFiles& f : forums) {
      for (const std::string& line : SplitLines(f.data))
        for (const std::string& w : BlankSeparatedWords(line)) words_.push_back(w);
    }
  }

  std::string Next() {
    switch (Below(10)) {
      case 0: return Word();
      case 1: return Word() + " " + Word();
      case 2: return Word() + "  " + Word();  // a phrase with two blanks
      case 3: return Substring(1 + Below(14));
      case 4: return Substring(1 + Below(2));  // one and two letters
      case 5: return std::string(1 + Below(4), ' ');  // blanks only
      case 6: {
        // Accented letters and their neighbours in either case.
        static const char* const kOdd[] = {"\xE9", "\xC9t\xC9", "caf\xE9", "CAF\xC9", "\xFF\xDF",
                                           "\xF7\xD7", "na\xEFve", "M\xDCLLER", "\xE6\xC6 \xF8",
                                           "\x80\x9F", "\xE0 C", "  b ", " c    D"};
        return kOdd[Below(sizeof kOdd / sizeof kOdd[0])];
      }
      case 7: return Substring(3 + Below(6)) + " " + Word() + " " + Substring(1 + Below(3));
      case 8: {
        std::string q = Substring(4 + Below(30));  // across lines and words
        if (Below(2)) ToggleCaseAnsi(q);
        return q;
      }
      default: {
        std::string q = Word();
        if (Below(2)) LowerCaseAnsi(q); else UpperCaseAnsi(q);
        return " " + q + (Below(2) ? " " : "");
      }
    }
  }

  int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

 private:
  std::string Word() { return words_[random_() % words_.size()]; }
  std::string Substring(size_t length) {
    const std::string& data = forums_[random_() % forums_.size()].data;
    const size_t at = random_() % (data.size() - length);
    return data.substr(at, length);
  }

  const std::vector<ForumFiles>& forums_;
  std::vector<std::string> words_;
  std::mt19937 random_;
};

class TrigramIndexTest : public ::testing::Test {
 protected:
  void WriteForum(int forum, const ForumFiles& f) {
    folder_.Write(ForumIndexFileName(forum), f.index);
    folder_.Write(ForumDataFileName(forum), f.data);
  }
  std::string Dir() const { return folder_.Folder(); }
  std::string IndexFile(int forum) const { return folder_.Read(TrigramIndexFileName(forum)); }

  testing::ScratchFolder folder_;
};

TEST_F(TrigramIndexTest, RandomQueriesFindExactlyWhatTheScanFinds) {
  // Three forums: one in a single segment, two in many small ones.
  const std::vector<int> numbers = {2, 7, 11};
  std::vector<ForumFiles> forums;
  for (int n : numbers) forums.push_back(DamagedForum(n, 90, 100u + static_cast<uint32_t>(n)));
  std::vector<ReferenceForum> references;
  for (size_t i = 0; i < numbers.size(); ++i) {
    WriteForum(numbers[i], forums[i]);
    references.emplace_back(forums[i], numbers[i]);
    TrigramBuildOptions options;
    options.segmentTextBytes = i == 0 ? options.segmentTextBytes : 9000 * static_cast<int64_t>(i);
    ASSERT_EQ(BuildTrigramIndex(Dir(), numbers[i], options), TrigramBuild::kBuilt);
  }
  std::vector<std::unique_ptr<TrigramIndex>> opened(numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    opened[i] = TrigramIndex::Open(Dir(), numbers[i]);
    ASSERT_TRUE(opened[i]);
    EXPECT_EQ(opened[i]->RowCount(), static_cast<int32_t>(SplitLines(forums[i].index).size()));
  }

  QueryMaker maker(forums, 7);
  int answered = 0, nonEmpty = 0;
  const int kQueries = 3000;
  for (int q = 0; q < kQueries; ++q) {
    const std::string query = maker.Next();
    const int32_t mode = q % 3;
    const int32_t field = (q / 3) % 3;
    const std::vector<std::string> words = QueryWordsOf(query, mode);
    std::vector<std::pair<int, int32_t>> expected, found;
    bool allAnswered = true;
    for (size_t i = 0; i < numbers.size(); ++i) {
      for (int32_t r : references[i].Matches(field, words, mode)) expected.emplace_back(numbers[i], r);
      auto rows = ConfirmedMatches(*opened[i], Dir(), numbers[i], field, words, mode);
      if (!rows) {
        ASSERT_TRUE(TooShortForTheIndex(words, mode)) << "no answer for [" << query << "]";
        allAnswered = false;
        rows = references[i].Matches(field, words, mode);  // the caller scans that forum
      }
      for (int32_t r : *rows) found.emplace_back(numbers[i], r);
    }
    ASSERT_EQ(found, expected) << "query [" << query << "] mode " << mode << " field " << field;
    answered += allAnswered;
    nonEmpty += allAnswered && !found.empty();
  }
  // The index must have answered most queries itself, many of them with rows.
  EXPECT_GT(answered, kQueries / 2);
  EXPECT_GT(nonEmpty, kQueries / 4);
}

TEST_F(TrigramIndexTest, CandidatesFollowTheModes) {
  ForumFiles f;
  const std::string texts[] = {"cat and dog", "catalogue", "dogma", "hot dog stand", "x"};
  for (const std::string& t : texts) {
    IndexEntry e;
    e.subject = t;
    e.author = "someone";
    e.offset = static_cast<int64_t>(f.data.size()) + 1;
    e.length = static_cast<int64_t>(t.size());
    f.data += t;
    f.index += FormatIndexLine(e) + "\n";
  }
  WriteForum(3, f);
  ASSERT_EQ(BuildTrigramIndex(Dir(), 3), TrigramBuild::kBuilt);
  auto index = TrigramIndex::Open(Dir(), 3);
  ASSERT_TRUE(index);
  using Rows = std::vector<int32_t>;
  struct Case {
    const char* query;
    int32_t mode;
    std::optional<Rows> rows;
  };
  const Case cases[] = {
      {"CAT dog", kMatchAllWords, Rows{0}},
      {"cat dog", kMatchAnyWord, Rows{0, 1, 2, 3}},
      {"dog cat", kMatchExact, Rows{}},
      {"and dog", kMatchExact, Rows{0}},
      {"dog", kMatchExact, Rows{0, 2, 3}},
      {"dog x", kMatchAllWords, Rows{0, 2, 3}},  // the short word is left to the confirmation
      {"dog x", kMatchAnyWord, std::nullopt},   // it could match anywhere
      {"do", kMatchExact, std::nullopt},
      {"zebra", kMatchAnyWord, Rows{}},
      {"cat zebra", kMatchAnyWord, Rows{0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index->Candidates(kFieldSubjectOnly, QueryWordsOf(c.query, c.mode), c.mode), c.rows)
        << c.query << " mode " << c.mode;
    EXPECT_EQ(index->Candidates(kFieldEntireMessage, QueryWordsOf(c.query, c.mode), c.mode), c.rows)
        << c.query << " mode " << c.mode;
  }
  EXPECT_EQ(index->Candidates(kFieldAuthorOnly, {"SOMEONE"}, kMatchAllWords), (Rows{0, 1, 2, 3, 4}));
}

TEST_F(TrigramIndexTest, ATrigramOfEveryRowKeepsAllItsRows) {
  // Long lists are gathered in many pieces; rows with a second trigram only now and then make
  // the gaps of a sparse list too.
  ForumFiles f;
  const int kRows = 60000;
  std::vector<int32_t> all, some;
  for (int r = 0; r < kRows; ++r) {
    f.index += r % 7 == 0 ? "abc xyz\tx\n" : "abc\tx\n";
    all.push_back(r);
    if (r % 7 == 0) some.push_back(r);
  }
  WriteForum(1, f);
  ASSERT_EQ(BuildTrigramIndex(Dir(), 1), TrigramBuild::kBuilt);
  auto index = TrigramIndex::Open(Dir(), 1);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->Candidates(kFieldSubjectOnly, {"ABC"}, kMatchAllWords), all);
  EXPECT_EQ(index->Candidates(kFieldSubjectOnly, {"ABC", "XYZ"}, kMatchAllWords), some);
}

TEST_F(TrigramIndexTest, MoreCandidatesThanAskedForGiveNoAnswer) {
  // Every message holds "common", one in four "rare"; small segments make many of them.
  ForumFiles f;
  const int kRows = 400;
  std::vector<int32_t> all, rare;
  for (int r = 0; r < kRows; ++r) {
    const std::string text = r % 4 == 0 ? "a common and rare text\n" : "a common text\n";
    IndexEntry e;
    e.subject = "s";
    e.author = "a";
    e.date = "March 01, 2001 10:00 AM";
    e.number = r + 1;
    e.offset = static_cast<int64_t>(f.data.size()) + 1;
    e.length = static_cast<int64_t>(text.size());
    f.index += FormatIndexLine(e) + "\n";
    f.data += text;
    all.push_back(r);
    if (r % 4 == 0) rare.push_back(r);
  }
  WriteForum(1, f);
  TrigramBuildOptions options;
  options.segmentTextBytes = 500;
  ASSERT_EQ(BuildTrigramIndex(Dir(), 1, options), TrigramBuild::kBuilt);
  auto index = TrigramIndex::Open(Dir(), 1);
  ASSERT_TRUE(index);
  const size_t n = all.size(), r = rare.size();
  struct Case {
    std::vector<std::string> words;
    int32_t mode;
    size_t mostRows;
    std::optional<std::vector<int32_t>> rows;
  };
  const Case cases[] = {
      {{"COMMON"}, kMatchAllWords, n, all},
      {{"COMMON"}, kMatchAllWords, n - 1, std::nullopt},
      {{"COMMON"}, kMatchAllWords, 10, std::nullopt},
      {{"RARE"}, kMatchAllWords, r, rare},
      {{"RARE"}, kMatchAllWords, r - 1, std::nullopt},
      {{"COMMON", "RARE"}, kMatchAllWords, r, rare},
      {{"RARE", "COMMON"}, kMatchAnyWord, n, all},
      {{"RARE", "COMMON"}, kMatchAnyWord, n - 1, std::nullopt},
      {{"RARE", "NOWHERE"}, kMatchAnyWord, r, rare},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index->Candidates(kFieldEntireMessage, c.words, c.mode, c.mostRows), c.rows)
        << c.words[0] << " mode " << c.mode << " at most " << c.mostRows;
}

TEST_F(TrigramIndexTest, AStaleIndexIsNeverOpened) {
  const ForumFiles f = DamagedForum(4, 30, 5);
  WriteForum(4, f);
  ASSERT_EQ(BuildTrigramIndex(Dir(), 4), TrigramBuild::kBuilt);
  auto open = TrigramIndex::Open(Dir(), 4);
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->IsCurrent());

  // The data file changes after the index was built.
  {
    File data = File::OpenForAppending(folder_.Path(ForumDataFileName(4)));
    ASSERT_TRUE(data.WriteAll("more text"));
  }
  EXPECT_FALSE(open->IsCurrent());
  EXPECT_FALSE(TrigramIndex::Open(Dir(), 4));
  EXPECT_EQ(UpdateTrigramIndex(Dir(), 4, nullptr), TrigramBuild::kBuilt);
  EXPECT_TRUE(TrigramIndex::Open(Dir(), 4));

  // The index file is rewritten with bytes of the same length: its stamp still differs.
  std::string index = f.index;
  index[0] = index[0] == 'X' ? 'Y' : 'X';
  folder_.Write(ForumIndexFileName(4), index);
  EXPECT_FALSE(TrigramIndex::Open(Dir(), 4));

  // An index file of another forum, put in its place, is not this forum's.
  WriteForum(5, f);
  ASSERT_EQ(BuildTrigramIndex(Dir(), 5), TrigramBuild::kBuilt);
  folder_.Write(TrigramIndexFileName(4), IndexFile(5));
  EXPECT_FALSE(TrigramIndex::Open(Dir(), 4));
  EXPECT_EQ(BuildTrigramIndex(Dir(), 6), TrigramBuild::kNoForum);
}

TEST_F(TrigramIndexTest, AnInterruptedBuildLeavesNoUsableIndex) {
  const ForumFiles f = DamagedForum(8, 400, 9);
  WriteForum(8, f);
  const std::string temporary = TrigramIndexFileName(8) + ".new";

  for (int stopAt : {1, 2}) {
    int calls = 0;
    TrigramBuildOptions options;
    options.segmentTextBytes = 50000;
    options.progress = [&](int64_t done, int64_t total) {
      EXPECT_GE(done, 0);
      EXPECT_EQ(total, static_cast<int64_t>(f.data.size()));
      return ++calls < stopAt;
    };
    EXPECT_EQ(BuildTrigramIndex(Dir(), 8, options), TrigramBuild::kCancelled);
    EXPECT_FALSE(folder_.Exists(TrigramIndexFileName(8)));
    EXPECT_FALSE(folder_.Exists(temporary));
    EXPECT_FALSE(TrigramIndex::Open(Dir(), 8));
  }

  // What a build stopped by a crash leaves under the temporary name is never opened.
  ASSERT_EQ(BuildTrigramIndex(Dir(), 8), TrigramBuild::kBuilt);
  const std::string whole = IndexFile(8);
  folder_.Write(temporary, whole.substr(0, whole.size() / 2));
  RemoveFile(folder_.Path(TrigramIndexFileName(8)));
  EXPECT_FALSE(TrigramIndex::Open(Dir(), 8));

  // Nor is a cut or damaged file, put in place by hand.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{96}, whole.size() - 1}) {
    folder_.Write(TrigramIndexFileName(8), whole.substr(0, cut));
    EXPECT_FALSE(TrigramIndex::Open(Dir(), 8)) << "cut at " << cut;
  }
  for (size_t from_end : {size_t{1}, size_t{20}, size_t{97}, size_t{150}}) {
    std::string damaged = whole;
    damaged[damaged.size() - from_end] ^= 0x10;
    folder_.Write(TrigramIndexFileName(8), damaged);
    EXPECT_FALSE(TrigramIndex::Open(Dir(), 8)) << "byte " << from_end << " from the end";
  }

  // A cancelled rebuild keeps the index that was there.
  ASSERT_EQ(BuildTrigramIndex(Dir(), 8), TrigramBuild::kBuilt);
  TrigramBuildOptions cancel;
  cancel.progress = [](int64_t, int64_t) { return false; };
  EXPECT_EQ(BuildTrigramIndex(Dir(), 8, cancel), TrigramBuild::kCancelled);
  EXPECT_TRUE(TrigramIndex::Open(Dir(), 8));
}

// The program builds missing indexes on a thread of its own: they appear, a queued forum is
// built once, and stopping leaves no index half written.
TEST_F(TrigramIndexTest, TheBackgroundIndexerBuildsWhatIsMissingAndStopsCleanly) {
  for (int forum : {2, 3}) WriteForum(forum, DamagedForum(forum, 300, static_cast<uint32_t>(forum)));
  {
    BackgroundIndexer indexer;
    indexer.Build(Dir(), {2, 3, 2});
    indexer.Build(Dir(), {3});
    indexer.Wait();
    EXPECT_TRUE(TrigramIndex::Open(Dir(), 2));
    EXPECT_TRUE(TrigramIndex::Open(Dir(), 3));
    indexer.Build(Dir(), {7});  // a forum without files: nothing to build, nothing made
    indexer.Wait();
    EXPECT_FALSE(folder_.Exists(TrigramIndexFileName(7)));
  }
  WriteForum(4, DamagedForum(4, 2000, 4));
  BackgroundIndexer indexer;
  indexer.Build(Dir(), {4});
  indexer.Stop();  // at once, most likely part way
  EXPECT_FALSE(folder_.Exists(TrigramIndexFileName(4) + ".new"));
  // Whatever is there is a whole index or none.
  if (folder_.Exists(TrigramIndexFileName(4))) {
    EXPECT_TRUE(TrigramIndex::Open(Dir(), 4));
  }
  indexer.Build(Dir(), {4});  // usable again after a stop
  indexer.Wait();
  EXPECT_TRUE(TrigramIndex::Open(Dir(), 4));
}

// Once a forum's index is in place (built, or found current) its index lines are read ahead
// into the search cache, for the first search to find there.
TEST_F(TrigramIndexTest, TheBackgroundIndexerReadsIndexLinesAhead) {
  WriteForum(2, DamagedForum(2, 300, 2));
  WriteForum(3, DamagedForum(3, 300, 3));
  ASSERT_EQ(BuildTrigramIndex(Dir(), 3), TrigramBuild::kBuilt);
  ForumFileCache cache;
  BackgroundIndexer indexer;
  indexer.ReadLinesAheadInto(&cache);
  indexer.Build(Dir(), {2, 3});
  indexer.Wait();
  for (int forum : {2, 3}) {
    const std::string path = folder_.Path(ForumIndexFileName(forum));
    const std::vector<std::string_view>* held = cache.HeldLines(path);
    ASSERT_TRUE(held) << forum;
    EXPECT_EQ(*held, IndexFileLines(folder_.Read(ForumIndexFileName(forum)))) << forum;
    EXPECT_EQ(cache.Lines(path), held) << forum;  // not read again
  }
}

// A build that fails is recorded and dropped; the forums after it are built all the same, and
// a held-off indexer waits between slices until it is let go.
TEST_F(TrigramIndexTest, TheBackgroundIndexerRecordsAFailedBuildAndGoesOn) {
  for (int forum : {2, 3}) WriteForum(forum, DamagedForum(forum, 200, static_cast<uint32_t>(forum)));
  // The index of forum 2 cannot be written: a folder stands where it is written first.
  ASSERT_EQ(mkdir(folder_.Path(TrigramIndexFileName(2) + ".new").c_str(), 0755), 0);
  BackgroundIndexer indexer;
  {
    BackgroundIndexer::HoldOff holdOff(indexer);
    indexer.Build(Dir(), {2, 3});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(folder_.Exists(TrigramIndexFileName(3)));  // held off
  }
  indexer.Wait();
  EXPECT_FALSE(TrigramIndex::Open(Dir(), 2));
  EXPECT_TRUE(TrigramIndex::Open(Dir(), 3));
  EXPECT_EQ(indexer.TakeFailures(),
            (std::vector<std::string>{"FORUM2.TRI could not be built: a file could not be read "
                                      "or written"}));
  EXPECT_TRUE(indexer.TakeFailures().empty());  // told once
}

// The message text is gathered by as many threads as there are cores, each picking the trigrams
// of part of the text and gathering a share of them: the file must not depend on how many. A
// message longer than the text handed to the threads at a time goes on from one hand-over to
// the next.
TEST_F(TrigramIndexTest, TheIndexIsTheSameWhateverTheNumberOfThreads) {
  ForumFiles f = DamagedForum(5, 120, 77);
  std::mt19937 random(5);
  std::string longText;
  while (longText.size() < (size_t{5} << 20))
    longText += "word" + PlainNumber(static_cast<int64_t>(random() % 500000)) + (random() % 9 ? " " : "\n");
  std::vector<std::string> lines = SplitLines(f.index);
  IndexEntry entry;
  entry.subject = "A long one";
  entry.author = "Writer";
  entry.offset = static_cast<int64_t>(f.data.size()) + 1;
  entry.length = static_cast<int64_t>(longText.size());
  f.data += longText;
  lines.insert(lines.begin() + 60, FormatIndexLine(entry));
  f.index.clear();
  for (const std::string& line : lines) f.index += line + "\n";
  WriteForum(5, f);

  for (int64_t segmentText : {int64_t{64} << 20, int64_t{9000}, int64_t{3} << 20}) {
    std::string first;
    for (int threads = 1; threads <= 4; ++threads) {
      TrigramBuildOptions options;
      options.segmentTextBytes = segmentText;
      options.threads = threads;
      ASSERT_EQ(BuildTrigramIndex(Dir(), 5, options), TrigramBuild::kBuilt);
      if (threads == 1) {
        first = IndexFile(5);
        // A word near the end of the long message, gathered after several hand-overs.
        const size_t at = longText.find("word", longText.size() - 100);
        std::string word = longText.substr(at, longText.find_first_of(" \n", at) - at);
        for (char& c : word) c = static_cast<char>(kUpperAnsi[static_cast<unsigned char>(c)]);
        auto index = TrigramIndex::Open(Dir(), 5);
        ASSERT_TRUE(index);
        const auto rows = index->Candidates(kFieldEntireMessage, {word}, kMatchAllWords);
        ASSERT_TRUE(rows);
        EXPECT_TRUE(std::find(rows->begin(), rows->end(), 60) != rows->end()) << word;
      } else {
        EXPECT_TRUE(IndexFile(5) == first) << threads << " threads, segments of " << segmentText;
      }
    }
  }
}

TEST_F(TrigramIndexTest, AppendingKeepsFinishedSegmentsAndGivesAFreshBuildsFile) {
  // The forum grows in three steps, its data file always ending with its last message. A row of
  // the second step asks for bytes that only the third brings: its segment is read again then.
  SampleOptions sample;
  sample.messagesPerForum = 300;
  const SampleForum all = BuildSampleForum(9, sample);
  std::vector<std::string> lines = SplitLines(all.index);
  // It begins shortly before the end of the second step's data (the end of message 199).
  auto endOf = [](const std::string& line) {
    const IndexEntry e = ParseIndexLine(line);
    return e.offset + e.length - 1;
  };
  const int64_t secondEnd = endOf(lines[198]);
  const std::string reachingOn =
      "Reaching on\tAuthor\tdate\t1\t" + PlainNumber(secondEnd - 20) + "\t1000";
  lines.insert(lines.begin() + 150, reachingOn);
  TrigramBuildOptions options;
  options.segmentTextBytes = 40000;
  int64_t totalRead = 0;  // message bytes the last build read
  options.progress = [&](int64_t done, int64_t) {
    totalRead = done;
    return true;
  };
  std::unique_ptr<TrigramIndex> before;  // as opened before the forum grew
  std::vector<int64_t> readByUpdate, readByBuild;
  for (size_t rows : {size_t{100}, size_t{200}, lines.size()}) {
    std::string index;
    int64_t dataEnd = 0;
    for (size_t i = 0; i < rows; ++i) {
      index += lines[i] + "\n";
      if (lines[i] != reachingOn)
        dataEnd = std::max<int64_t>(dataEnd, endOf(lines[i]));
    }
    WriteForum(9, {index, all.data.substr(0, static_cast<size_t>(dataEnd))});
    EXPECT_EQ(UpdateTrigramIndex(Dir(), 9, std::move(before), options), TrigramBuild::kBuilt);
    readByUpdate.push_back(totalRead);
    const std::string updated = IndexFile(9);
    ASSERT_EQ(BuildTrigramIndex(Dir(), 9, options), TrigramBuild::kBuilt);
    readByBuild.push_back(totalRead);
    EXPECT_EQ(updated, IndexFile(9)) << rows << " rows";
    before = TrigramIndex::Open(Dir(), 9);
    ASSERT_TRUE(before);
  }
  // Rows read again: less than a segment's text at the second step (the unfinished segment);
  // more at the third, from the segment of the row that reached on.
  const int64_t segment = options.segmentTextBytes;
  EXPECT_LT(readByUpdate[1] - (readByBuild[1] - readByBuild[0]), segment);
  EXPECT_GT(readByUpdate[2] - (readByBuild[2] - readByBuild[1]), segment);
  EXPECT_LT(readByUpdate[2], readByBuild[2]);

  // A current index is left alone; one more message extends it.
  EXPECT_EQ(UpdateTrigramIndex(Dir(), 9, TrigramIndex::Open(Dir(), 9), options),
            TrigramBuild::kCurrent);
  {
    File idx = File::OpenForAppending(folder_.Path(ForumIndexFileName(9)));
    File dat = File::OpenForAppending(folder_.Path(ForumDataFileName(9)));
    const int64_t at = dat.Size() + 1;
    ASSERT_TRUE(dat.WriteAll("zyxwvut text") &&
                idx.WriteAll("Added\tAuthor\tdate\t1\t" + PlainNumber(at) + "\t12\n"));
  }
  EXPECT_EQ(UpdateTrigramIndex(Dir(), 9, std::move(before), options), TrigramBuild::kBuilt);
  auto after = TrigramIndex::Open(Dir(), 9);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Candidates(kFieldEntireMessage, {"ZYXWVUT"}, kMatchAllWords),
            (std::vector<int32_t>{after->RowCount() - 1}));
}

TEST(PostingList, ListsComeBackAsTheyWentIn) {
  using Rows = std::vector<uint32_t>;
  std::vector<Rows> lists = {
      {0}, {4000000}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 1000, 1001, 90000},
  };
  Rows longGap;  // one gap far longer than the mean: a long unary run
  for (uint32_t r = 0; r < 100; ++r) longGap.push_back(r);
  longGap.push_back(5000000);
  lists.push_back(longGap);
  Rows dense, sparse, mixed;
  for (uint32_t r = 0; r < 5000; r += 1 + r % 3) dense.push_back(r);
  for (uint32_t r = 7; r < 2000000; r += 9973) sparse.push_back(r);
  for (uint32_t r = 0; r < 3000; ++r) mixed.push_back(r < 1000 ? r : r * 517);
  lists.insert(lists.end(), {dense, sparse, mixed});
  const Rows probe = {0, 1, 3, 7, 8, 1000, 4000, 90000, 1999999, 2000000, 4000000, 5000000};
  for (const Rows& rows : lists) {
    std::string bytes;
    trigram::EncodePostings(rows, bytes);
    Rows back;
    ASSERT_TRUE(trigram::DecodePostings(bytes, rows.back() + 1, back));
    EXPECT_EQ(back, rows);
    EXPECT_FALSE(trigram::DecodePostings(bytes, rows.back(), back)) << "a row past the limit";
    Rows kept = probe, expected;
    std::set_intersection(probe.begin(), probe.end(), rows.begin(), rows.end(),
                          std::back_inserter(expected));
    ASSERT_TRUE(trigram::IntersectPostings(bytes, rows.back() + 1, kept));
    EXPECT_EQ(kept, expected);
    // Cut short, a list is damaged, never read past its end.
    if (rows.size() > 1) {
      EXPECT_FALSE(trigram::DecodePostings(bytes.substr(0, bytes.size() - 1), rows.back() + 1, back));
      EXPECT_FALSE(trigram::DecodePostings(bytes.substr(0, 2), rows.back() + 1, back));
    }
  }
  Rows back;
  EXPECT_FALSE(trigram::DecodePostings("", 10, back));
  EXPECT_FALSE(trigram::DecodePostings("\x07", 10, back));
}

}  // namespace
}  // namespace sorvane

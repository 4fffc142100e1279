// Where messages lie, the data file read a range at a time, and the ordered scan: the same
// answers in any order of the index, and no message read more than once.
#include <gtest/gtest.h>

#include <random>

#include "base/ansi_case.h"
#include "search/message_scan.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

TEST(SpanOf, OnlyTheBytesThatExist) {
  const struct {
    int64_t offset, length, begin, end;
  } cases[] = {
      {1, 3, 0, 3},    {8, 100, 7, 10},  {11, 5, 10, 10},  // past the end: nothing
      {0, 4, 0, 3},    {-5, 8, 0, 2},                      // before the start: what reaches in
      {3, 0, 2, 2},    {3, -4, 0, 0},    {3, 2147483647, 2, 10},
      {-2147483648, 2147483647, 0, 0},
  };
  for (const auto& c : cases) {
    const MessageSpan s = SpanOf(c.offset, c.length, 10);
    EXPECT_EQ(s.indexLength, c.length);
    if (c.begin == c.end) {
      EXPECT_TRUE(s.empty()) << c.offset << "," << c.length;
    } else {
      EXPECT_EQ(s.begin, c.begin) << c.offset << "," << c.length;
      EXPECT_EQ(s.end, c.end) << c.offset << "," << c.length;
    }
  }
}

// Bytes in memory handed out in ranges no longer than LONGEST, reading through gaps of up to
// GAP bytes between messages, counting what was asked for.
class CountingBytes : public MessageBytes {
 public:
  CountingBytes(std::string_view bytes, int64_t longest, int64_t gap = 0)
      : memory_(bytes), longest_(longest), gap_(gap) {}
  std::string_view Range(int64_t begin, int64_t end) override {
    read += end - begin;
    ++ranges;
    return memory_.Range(begin, end);
  }
  int64_t LongestRange() const override { return longest_; }
  int64_t GapWorthReading() const override { return gap_; }
  int64_t read = 0;
  int ranges = 0;

 private:
  MemoryBytes memory_;
  int64_t longest_;
  int64_t gap_;
};

std::vector<char> Expected(const std::string& data, const std::vector<MessageSpan>& spans,
                           const QueryMatcher& matcher) {
  std::vector<char> matched;
  for (const MessageSpan& s : spans)
    matched.push_back(!s.empty() &&
                      matcher.Matches(std::string_view(data).substr(
                          static_cast<size_t>(s.begin), static_cast<size_t>(s.end - s.begin))));
  return matched;
}

const ScanPause kGoOn = [](int64_t) { return true; };

TEST(MessageScanner, SameAnswersForAnyIndexOrderAndRunLength) {
  std::mt19937 random(11);
  const std::string alphabet = "abAB \xe9\xc9\n";
  for (int round = 0; round < 400; ++round) {
    std::string data;
    for (int i = random() % 2000; i > 0; --i) data += alphabet[random() % alphabet.size()];
    const int64_t size = static_cast<int64_t>(data.size());
    std::vector<MessageSpan> spans;
    for (int i = random() % 60; i > 0; --i)
      spans.push_back(SpanOf(static_cast<int64_t>(random() % (size + 20)) - 5,
                             static_cast<int64_t>(random() % 300) - 20, size));
    const char* const queries[] = {"ab", "\xe9" "a", "b a", "aaaa", "B\n"};
    const QueryMatcher matcher(queries[random() % 5], static_cast<int32_t>(random() % 3));
    const std::vector<char> expected = Expected(data, spans, matcher);
    for (int64_t longest : {int64_t{1}, int64_t{64}, INT64_MAX}) {
      for (int64_t gap : {0, 3, 100, 5000}) {
        CountingBytes bytes(data, longest, gap);
        std::vector<char> matched;
        MessageScanner scanner(matcher);
        ASSERT_TRUE(scanner.Scan(spans.data(), spans.size(), bytes, matched, kGoOn));
        ASSERT_EQ(matched, expected) << "round " << round << " longest " << longest << " gap "
                                     << gap;
      }
    }
  }
}

TEST(MessageScanner, NearbyMessagesAreReadTogetherAndTheirGapsMatchNothing) {
  // Messages of 10 bytes 20 bytes apart; the bytes between them hold the word, or its first or
  // last letters, which no message may borrow.
  std::string data;
  for (int i = 0; i < 100; ++i) data += "ab cd e" + std::string("fgh") + std::string(10, ' ');
  data.replace(15, 5, "WORD ");  // in the gap after the first message
  data.replace(28, 4, "WORD");   // "WO" ends the second message, "RD" starts its gap
  data.replace(1988, 12, "xx cd WORD!!");  // the last message holds it; it ends the file
  std::vector<MessageSpan> spans;
  for (int i = 0; i < 100; ++i) spans.push_back(SpanOf(i * 20 + 1, 20 - 10 * (i < 99), 2000));
  spans.push_back(SpanOf(1995, 30, 2000));  // cut by the end of the file
  spans.push_back(SpanOf(2500, 10, 2000));  // a damaged offset past the end
  const QueryMatcher matcher("word", kMatchAllWords);
  const std::vector<char> expected = Expected(data, spans, matcher);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), 1), 2);  // the last two that exist
  const struct {
    int64_t gap, longest;
    int ranges;
  } cases[] = {
      {0, INT64_MAX, 100},   // every message apart (the last one and its cut twin overlap)
      {9, INT64_MAX, 100},   // gaps of 10 bytes are not read through
      {10, INT64_MAX, 1},    // they are: one read
      {10, 200, 10},         // in reads of at most 200 bytes
      {1 << 20, INT64_MAX, 1},
  };
  for (const auto& c : cases) {
    CountingBytes bytes(data, c.longest, c.gap);
    std::vector<char> matched;
    ASSERT_TRUE(MessageScanner(matcher).Scan(spans.data(), spans.size(), bytes, matched, kGoOn));
    EXPECT_EQ(matched, expected) << "gap " << c.gap;
    EXPECT_EQ(bytes.ranges, c.ranges) << "gap " << c.gap << " longest " << c.longest;
  }
}

TEST(MessageScanner, AnIndexPointingAnywhereReadsEachMessageAtMostOnce) {
  // 2000 messages of 100 bytes, indexed in a shuffled order.
  std::string data;
  for (int i = 0; i < 2000; ++i) data += std::string(99, 'a' + i % 26) + "\n";
  std::vector<MessageSpan> spans;
  for (int i = 0; i < 2000; ++i) spans.push_back(SpanOf(i * 100 + 1, 100, 200000));
  std::shuffle(spans.begin(), spans.end(), std::mt19937(3));
  const QueryMatcher matcher("zzz", kMatchAnyWord);
  for (int64_t longest : {int64_t{1} << 23, INT64_MAX}) {
    CountingBytes bytes(data, longest);
    std::vector<char> matched;
    MessageScanner(matcher).Scan(spans.data(), spans.size(), bytes, matched, kGoOn);
    EXPECT_EQ(bytes.read, 200000) << longest;
    EXPECT_EQ(bytes.ranges, 1);  // adjoining messages make one run, whatever the index order
  }
  // Messages far apart are read one by one, the gaps never.
  std::vector<MessageSpan> apart;
  for (int i = 0; i < 100; ++i) apart.push_back(SpanOf((i * 37 % 100) * 2000 + 1, 100, 200000));
  CountingBytes bytes(data, INT64_MAX);
  std::vector<char> matched;
  MessageScanner(matcher).Scan(apart.data(), apart.size(), bytes, matched, kGoOn);
  EXPECT_EQ(bytes.read, 100 * 100);
}

TEST(MessageScanner, APauseThatSaysStopEndsTheScan) {
  const std::string data(1000, 'x');
  std::vector<MessageSpan> spans;
  for (int i = 0; i < 10; ++i) spans.push_back(SpanOf(i * 100 + 1, 100, 1000));
  int pauses = 0;
  MemoryBytes bytes(data);
  std::vector<char> matched;
  EXPECT_FALSE(MessageScanner(QueryMatcher("x", kMatchAllWords))
                   .Scan(spans.data(), spans.size(), bytes, matched,
                         [&](int64_t scanned) {
                           EXPECT_EQ(scanned, 100);
                           return ++pauses < 4;
                         }));
  EXPECT_EQ(pauses, 4);
  EXPECT_EQ(std::count(matched.begin(), matched.end(), 1), 4);
}

TEST(DataFileBytes, RangesReadOnlyWhatExists) {
  TempFolder folder;
  std::string data;
  for (int i = 0; i < 300000; ++i) data += static_cast<char>('a' + i % 23);
  folder.Write("data", data);
  ReadBuffer buffer;
  File file = File::OpenForReading(folder.File("data"));
  DataFileBytes bytes(file, buffer);
  EXPECT_EQ(bytes.size(), 300000);
  EXPECT_EQ(bytes.Range(70000, 70005), data.substr(70000, 5));
  EXPECT_EQ(bytes.Range(10, 290000), data.substr(10, 289990));  // longer than any read before
  EXPECT_EQ(bytes.Range(299998, 300010), data.substr(299998));   // cut at the end
  EXPECT_EQ(bytes.Range(300000, 300010), "");
  EXPECT_EQ(bytes.Range(5, 5), "");
  EXPECT_EQ(bytes.Range(-1, 5), "");
}

TEST(DataFileBytes, ScattersOfMessagesNearAndFarFindWhatEachMessageHolds) {
  // Messages of a few hundred bytes, some holding the word, with the candidates an index
  // would name: runs of neighbours, messages kilobytes or megabytes apart, the last message
  // of the file, one cut by its end and one past it.
  std::mt19937 random(5);
  std::string data;
  std::vector<MessageSpan> all;
  while (data.size() < (size_t{3} << 20)) {
    std::string text(100 + random() % 500, 'q');
    if (random() % 3 == 0) text.replace(random() % 90, 6, "needle");
    if (random() % 5 == 0) text.replace(text.size() - 3, 3, "nee");  // "dle" starts the next
    all.push_back(SpanOf(static_cast<int64_t>(data.size()) + 1,
                         static_cast<int64_t>(text.size()), INT64_MAX));
    data += text;
    if (random() % 4 == 0) data += "dle between ";
  }
  TempFolder folder;
  folder.Write("data", data);
  const int64_t size = static_cast<int64_t>(data.size());
  for (MessageSpan& s : all) s = SpanOf(s.begin + 1, s.end - s.begin, size);
  const QueryMatcher matcher("needle", kMatchAllWords);
  ReadBuffer buffer;
  File file = File::OpenForReading(folder.File("data"));
  for (size_t every : {1, 2, 7, 40, 3000}) {
    std::vector<MessageSpan> spans;
    for (size_t i = random() % every; i < all.size(); i += 1 + random() % every)
      spans.push_back(all[i]);
    spans.push_back(all.back());
    spans.push_back(SpanOf(size - 4, 50, size));
    spans.push_back(SpanOf(size + 10, 50, size));
    DataFileBytes bytes(file, buffer);
    std::vector<char> matched;
    ASSERT_TRUE(MessageScanner(matcher).Scan(spans.data(), spans.size(), bytes, matched, kGoOn));
    EXPECT_EQ(matched, Expected(data, spans, matcher)) << "every " << every;
    EXPECT_FALSE(bytes.Failed());
  }
}

}  // namespace
}  // namespace sorvane::testing

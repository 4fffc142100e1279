// Chunk plans of the whole-message scan and the matching of a chunk's messages.
#include <gtest/gtest.h>

#include "search/forum_scan.h"
#include "search/query_match.h"

namespace sorvane {
namespace {

// Data and index rows are kept side by side so each test can read a chunk's bytes back from the
// same string the rows describe.
struct Forum {
  std::string data;
  std::vector<std::string> rows;  // index rows and the empty element after them
};

// Builds an index row whose fifth field is the 1-based offset and whose sixth is the length; the
// other fields are fixed.
std::string Row(int64_t offset, int64_t length) {
  return "subject\tauthor\tMarch 01, 2001 10:00 AM\t1\t" + std::to_string(offset) + "\t" +
         std::to_string(length) + "\t1";
}

// Messages one after the other, each indexed where it lies.
Forum ForumOf(const std::vector<std::string>& messages) {
  Forum f;
  for (const std::string& m : messages) {
    // Offsets are 1-based, so the first message, at byte 0 of the data, gets offset 1.
    f.rows.push_back(Row(static_cast<int64_t>(f.data.size()) + 1, static_cast<int64_t>(m.size())));
    f.data += m;
  }
  f.rows.emplace_back();
  return f;
}

Forum NumberedForum(int count) {
  std::vector<std::string> messages;
  for (int i = 0; i < count; ++i) messages.push_back("message " + std::to_string(i) + "\n");
  return ForumOf(messages);
}

// Turns a plan's 1-based start into a substr position; a zero or negative length reads nothing, as
// for a chunk holding only the empty element.
std::string Read(const Forum& f, const ChunkPlan& plan) {
  if (plan.length <= 0) return {};
  return f.data.substr(static_cast<size_t>(plan.start - 1), static_cast<size_t>(plan.length));
}

TEST(ChunkPlan, ChunksOfFifteenRowsCoverTheFileOnce) {
  for (int count : {1, 14, 15, 16, 30, 31, 47}) {
    const Forum f = NumberedForum(count);
    // The last row index is the empty element: with 15 messages there are 16 rows, upper is 15,
    // and the chunk at 15 holds it alone; with 14 messages the first chunk already ends on it.
    const int32_t upper = static_cast<int32_t>(f.rows.size()) - 1;
    std::string covered;
    int32_t nextRow = 0;
    for (int32_t c = 0; c <= upper; c += kChunkRows) {
      const ChunkPlan plan = PlanChunk(f.rows, c, static_cast<int64_t>(f.data.size()));
      EXPECT_EQ(plan.first, nextRow);
      EXPECT_EQ(plan.last, std::min(upper, c + kChunkRows - 1));
      nextRow = plan.last + 1;
      if (c == upper) {
        EXPECT_EQ(plan.length, 0) << "only the empty element: nothing is read";
        continue;
      }
      // Each chunk must start right after the bytes read before it, so chunks neither overlap nor
      // leave holes.
      EXPECT_EQ(plan.start, static_cast<int64_t>(covered.size()) + 1);
      covered += Read(f, plan);
    }
    EXPECT_EQ(nextRow, upper + 1);
    EXPECT_EQ(covered, f.data) << count;
  }
}

TEST(ChunkPlan, MessagesAreFoundWhereTheIndexPutsThem) {
  const Forum f = NumberedForum(20);
  const ChunkPlan plan = PlanChunk(f.rows, 15, static_cast<int64_t>(f.data.size()));
  const std::string text = Read(f, plan);
  EXPECT_EQ(MessageInChunk(plan, 15, text), "message 15\n");
  EXPECT_EQ(MessageInChunk(plan, 19, text), "message 19\n");
  EXPECT_EQ(MessageInChunk(plan, 20, text), "");  // the empty element
  EXPECT_EQ(MessageInChunk(plan, 14, text), "");  // not in this chunk
  // A chunk read short (the file shrank) cuts its last message.
  EXPECT_EQ(MessageInChunk(plan, 19, text.substr(0, text.size() - 3)), "message ");
}

// With a 10-byte file, offset 0 is moved to 1 and keeps the 3 bytes that reach in, a length of
// 2000000000 from offset 3 is cut to 10 - 3 + 1 = 8, and overlapping rows read only the outer
// row's 8 bytes once.
TEST(ChunkPlan, BadOffsetsAndLengthsReadOnlyWhatExists) {
  const std::string data = "0123456789";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int64_t start, length;
    std::string firstMessage;
  } cases[] = {
      {"offset past the end", {Row(50, 5), ""}, 50, 0, ""},
      {"offset 0", {Row(0, 4), ""}, 1, 3, "012"},
      {"huge length", {Row(3, 2000000000), ""}, 3, 8, "23456789"},
      {"negative length", {Row(3, -4), ""}, 3, 0, ""},
      {"overlapping the next message", {Row(1, 8), Row(4, 2), ""}, 1, 8, "01234567"},
  };
  for (const Case& c : cases) {
    const ChunkPlan plan = PlanChunk(c.rows, 0, static_cast<int64_t>(data.size()));
    EXPECT_EQ(plan.start, c.start) << c.what;
    EXPECT_EQ(plan.length, c.length) << c.what;
    const std::string text =
        plan.length > 0 ? data.substr(static_cast<size_t>(plan.start - 1),
                                      static_cast<size_t>(plan.length))
                        : std::string();
    EXPECT_EQ(MessageInChunk(plan, 0, text), c.firstMessage) << c.what;
  }
  // Offsets that go backwards leave a middle chunk nothing to read, and outside rows nothing.
  std::vector<std::string> backwards(16, Row(9, 1));
  backwards.push_back(Row(2, 1));
  backwards.emplace_back();
  EXPECT_EQ(PlanChunk(backwards, 0, 10).length, 0);
  EXPECT_EQ(PlanChunk(backwards, 99, 10).last, -1);
  EXPECT_EQ(PlanChunk({}, 0, 10).last, -1);
}

TEST(ChunkPlan, AMessageBeforeItsChunkKeepsOnlyItsPartInside) {
  // The second message claims to start before the chunk's first one.
  const std::vector<std::string> rows = {Row(5, 3), Row(2, 5), ""};
  const std::string data = "abcdefghij";
  const ChunkPlan plan = PlanChunk(rows, 0, 10);
  const std::string text = data.substr(static_cast<size_t>(plan.start - 1),
                                       static_cast<size_t>(plan.length));
  EXPECT_EQ(text, "efg");
  EXPECT_EQ(MessageInChunk(plan, 1, text), "ef");
}

TEST(ScanChunk, VisitsEveryRowInOrderWithItsLengthAndMatch) {
  const Forum f = ForumOf({"A cat\n", "a dog\n", "Caf\xe9 au lait\n"});
  const ChunkPlan plan = PlanChunk(f.rows, 0, static_cast<int64_t>(f.data.size()));
  std::string text = Read(f, plan);
  struct Visit {
    int32_t row;
    int64_t length;
    bool matched;
  };
  std::vector<Visit> visits;
  // CAT folds onto "cat" in row 0 and caf\xc9 onto the accented word in row 2; with any word
  // enough, row 1 fails, and the empty element is still visited with length 0.
  ScanChunk(plan, text, QueryWordsOf("CAT caf\xc9", kMatchAnyWord), kMatchAnyWord,
            [&](int32_t row, int64_t length, bool matched) {
              visits.push_back({row, length, matched});
            });
  ASSERT_EQ(visits.size(), 4u);
  const bool matched[] = {true, false, true, false};
  // Lengths count the message bytes: "Caf\xe9 au lait\n" is 13 bytes, and the empty element has
  // none.
  const int64_t lengths[] = {6, 6, 13, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(visits[static_cast<size_t>(i)].row, i);
    EXPECT_EQ(visits[static_cast<size_t>(i)].length, lengths[i]);
    EXPECT_EQ(visits[static_cast<size_t>(i)].matched, matched[i]) << i;
  }
}

}  // namespace
}  // namespace sorvane

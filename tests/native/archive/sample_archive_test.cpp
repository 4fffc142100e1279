// The sample archive: deterministic, and consistent with the index and header formats.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/decimal_text.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "sample_archive.h"

namespace sorvane {
namespace {

// Two builds of forum 3 with the same options must match byte for byte. Forum 4 must differ, so
// the output depends on the forum number as well as the options.
TEST(SampleArchive, SameOptionsSameBytes) {
  SampleOptions options;
  options.messagesPerForum = 25;
  SampleForum a = BuildSampleForum(3, options);
  SampleForum b = BuildSampleForum(3, options);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.data, b.data);
  EXPECT_NE(a.data, BuildSampleForum(4, options).data);
}

// Forums 1 to 14 are walked line by line to check that each index line locates its own message in
// the data.
TEST(SampleArchive, IndexLinesPointAtTheirMessages) {
  SampleOptions options;
  options.messagesPerForum = 60;
  bool sawFollowUp = false, sawAccent = false;
  for (int forum = 1; forum <= 14; ++forum) {
    SampleForum f = BuildSampleForum(forum, options);
    ASSERT_FALSE(f.index.empty());
    ASSERT_EQ(f.index.back(), '\n');
    int lines = 0;
    size_t start = 0;
    int64_t expectedOffset = 1;
    // The index was asserted to end in LF, so find always succeeds here and lf + 1 moves past each
    // line.
    while (start < f.index.size()) {
      size_t lf = f.index.find('\n', start);
      std::string line = f.index.substr(start, lf - start);
      start = lf + 1;
      ++lines;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5);  // exactly six fields
      const IndexEntry entry = ParseIndexLine(line, forum);
      const int64_t offset = entry.offset;
      const int64_t length = entry.length;
      // Offsets are 1-based and contiguous, each being the previous offset plus that message's
      // length. For example, lengths 300 and 250 give offsets 1, 301 and 551.
      EXPECT_EQ(offset, expectedOffset);
      EXPECT_EQ(entry.number, lines);
      expectedOffset += length;
      // Subtracting 1 turns the 1-based offset into a string position.
      std::string text = f.data.substr(static_cast<size_t>(offset - 1), static_cast<size_t>(length));
      EXPECT_EQ(text.find('\r'), std::string::npos);
      MessageHeader h = ReadMessageHeader(text);
      EXPECT_EQ(h.subject, entry.subject);
      EXPECT_EQ(h.author, entry.author);
      EXPECT_EQ(h.date, entry.date);
      // Across all forums, at least one follow-up marker and one byte of 0xC0 or above must
      // appear, so the sample exercises both.
      sawFollowUp |= text.find("'FOLLOW-UP") != std::string::npos;
      for (unsigned char c : text) sawAccent |= c >= 0xC0;
    }
    EXPECT_EQ(lines, 60);
    // After the last line expectedOffset is one past the end, so the data holds exactly the
    // indexed messages with no gaps or trailing bytes.
    EXPECT_EQ(expectedOffset - 1, static_cast<int64_t>(f.data.size()));
  }
  EXPECT_TRUE(sawFollowUp);
  EXPECT_TRUE(sawAccent);
}

// Forum 15 (Favorites) and the out-of-range number 0 both produce empty output.
TEST(SampleArchive, FavoritesAndOutsideNumbersAreEmpty) {
  SampleOptions options;
  EXPECT_TRUE(BuildSampleForum(15, options).index.empty());
  EXPECT_TRUE(BuildSampleForum(0, options).data.empty());
}

}  // namespace
}  // namespace sorvane

// The sample archive: deterministic, and consistent with the index and header formats.
#include <gtest/gtest.h>

#include "base/decimal_text.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "sample_archive.h"

namespace sorvane {
namespace {

TEST(SampleArchive, SameOptionsSameBytes) {
  SampleOptions options;
  options.messagesPerForum = 25;
  SampleForum a = BuildSampleForum(3, options);
  SampleForum b = BuildSampleForum(3, options);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.data, b.data);
  EXPECT_NE(a.data, BuildSampleForum(4, options).data);
}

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
    while (start < f.index.size()) {
      size_t lf = f.index.find('\n', start);
      std::string line = f.index.substr(start, lf - start);
      start = lf + 1;
      ++lines;
      EXPECT_EQ(TabField(line, 6).empty(), false);
      EXPECT_EQ(TabField(line, 7), "");  // exactly six fields
      const int64_t offset = LenientInt32(TabField(line, 5));
      const int64_t length = LenientInt32(TabField(line, 6));
      EXPECT_EQ(offset, expectedOffset);
      EXPECT_EQ(LenientInt32(TabField(line, 4)), lines);
      expectedOffset += length;
      std::string text = f.data.substr(static_cast<size_t>(offset - 1), static_cast<size_t>(length));
      EXPECT_EQ(text.find('\r'), std::string::npos);
      MessageHeader h = ReadMessageHeader(text);
      EXPECT_EQ(h.subject, TabField(line, 1));
      EXPECT_EQ(h.author, TabField(line, 2));
      EXPECT_EQ(h.date, TabField(line, 3));
      sawFollowUp |= text.find("'FOLLOW-UP") != std::string::npos;
      for (unsigned char c : text) sawAccent |= c >= 0xC0;
    }
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(expectedOffset - 1, static_cast<int64_t>(f.data.size()));
  }
  EXPECT_TRUE(sawFollowUp);
  EXPECT_TRUE(sawAccent);
}

TEST(SampleArchive, FavoritesAndOutsideNumbersAreEmpty) {
  SampleOptions options;
  EXPECT_TRUE(BuildSampleForum(15, options).index.empty());
  EXPECT_TRUE(BuildSampleForum(0, options).data.empty());
}

}  // namespace
}  // namespace sorvane

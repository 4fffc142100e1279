// The keyword tables: sorted words, the first-letter index and the keyword test.
#include <gtest/gtest.h>

#include "controls/edit/edit_state.h"
#include "controls/edit/keywords.h"

namespace sorvane {
namespace {

// Checks the count, ascending order, and that each word lies within start and end of its first
// letter's slot and passes edmIsKeyword.
void ExpectIndexed(const KeywordTable& t, int count) {
  ASSERT_EQ(t.count(), count);
  for (int i = 1; i < t.count(); ++i) EXPECT_LE(t.word(i - 1), t.word(i)) << i;
  for (int i = 0; i < t.count(); ++i) {
    const std::string w = t.word(i);
    // The slot is the first byte less 64: 'A' gives 1, 'W' gives 23, and every byte below 64, such
    // as '!', goes to slot 0.
    const int k = std::max(0, static_cast<unsigned char>(w[0]) - 64);
    EXPECT_GE(i, t.start[k]) << w;
    EXPECT_LE(i, t.end[k]) << w;
    EXPECT_TRUE(edmIsKeyword(t, w)) << w;
  }
}

TEST(Keywords, TablesAreSortedAndIndexed) {
  EdmState st;
  ExpectIndexed(st.basicKeywords, 806);
  ExpectIndexed(st.htmlKeywords, 232);
  ExpectIndexed(st.rcKeywords, 108);
  EXPECT_EQ(st.basicKeywords.word(0), "!");
  EXPECT_EQ(st.basicKeywords.start[0], 0);
  EXPECT_EQ(st.basicKeywords.word(st.basicKeywords.end[0]), "?");
  EXPECT_EQ(st.htmlKeywords.word(st.htmlKeywords.start['W' - 64]), "WBR");
  // No word starts with 'Y', so its slot has 0 for both start and end.
  EXPECT_EQ(st.htmlKeywords.start['Y' - 64], 0);
  EXPECT_EQ(st.htmlKeywords.end['Y' - 64], 0);
}

TEST(Keywords, KeywordTest) {
  EdmState st;
  struct Case {
    const char* word;
    bool basic;
  };
  const Case cases[] = {
      {"PRINT", true},  {"REMAIN$", true}, {"REMAINS", false}, {"print", false},
      {"'", true},      {"%RED", true},    {"%REDS", false},   {"", false},
      {"ZER", true},    {"Z", false},      {"_X", false},      {"\xC9T", false},
  };
  // Only exact words in capitals match: "print", "REMAINS" and "%REDS" are refused, and the empty
  // word is not found.
  for (const Case& c : cases) EXPECT_EQ(edmIsKeyword(st.basicKeywords, c.word), c.basic) << c.word;
  EXPECT_TRUE(edmIsKeyword(st.htmlKeywords, "HREF"));
  EXPECT_TRUE(edmIsKeyword(st.htmlKeywords, "HTTP-EQUIV"));
  EXPECT_FALSE(edmIsKeyword(st.htmlKeywords, "PRINT"));
  EXPECT_TRUE(edmIsKeyword(st.rcKeywords, "#INCLUDE"));
  EXPECT_TRUE(edmIsKeyword(st.rcKeywords, "VS_VERSION_INFO"));
  // The result is 1 for a hit within the inclusive range; ranges reaching past either end of the
  // table return 0.
  EXPECT_EQ(edmKeywordFind("PRINT", st.basicKeywords, 0, st.basicKeywords.count() - 1), 1);
  EXPECT_EQ(edmKeywordFind("PRINT", st.basicKeywords, -5, 3), 0);
  EXPECT_EQ(edmKeywordFind("PRINT", st.basicKeywords, 900, 2000), 0);
}

}  // namespace
}  // namespace sorvane

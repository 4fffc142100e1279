// Query words and matching in the three modes.
#include <gtest/gtest.h>

#include "base/ansi_case.h"
#include "search/query_match.h"

namespace sorvane {
namespace {

using Words = std::vector<std::string>;

TEST(QueryWords, SplitOnlyInTheWordModes) {
  struct Case {
    const char* query;
    int32_t mode;
    Words words;
  } cases[] = {
      {"cat dog", kMatchAllWords, {"CAT", "DOG"}},
      {"cat  dog", kMatchAnyWord, {"CAT", "DOG"}},  // a run of blanks gives no empty word
      {"  cat dog ", kMatchAllWords, {"CAT", "DOG"}},
      {" cat  dog ", kMatchExact, {" CAT  DOG "}},  // the phrase keeps every blank
      {"cat dog", -1, {"CAT DOG"}},                  // no selection: the whole query
      {"   ", kMatchAnyWord, {"   "}},
      {"caf\xe9 \xff\xf7", kMatchAllWords, {"CAF\xc9", "\xff\xf7"}},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryWordsOf(c.query, c.mode), c.words) << c.query;
}

TEST(QueryWords, BlankQueriesHaveNoText) {
  EXPECT_FALSE(HasQueryText(""));
  EXPECT_FALSE(HasQueryText("    "));
  EXPECT_TRUE(HasQueryText("  a "));
  EXPECT_TRUE(HasQueryText("\t"));  // only blanks are trimmed
}

TEST(Matching, ModesOverFoldedTexts) {
  struct Case {
    const char* text;
    const char* query;
    int32_t mode;
    bool matches;
  } cases[] = {
      // Substrings match inside longer words, case folded.
      {"Concatenated Dogma", "cat dog", kMatchAllWords, true},
      {"Concatenated", "cat dog", kMatchAllWords, false},
      {"Dogma only", "cat  dog", kMatchAnyWord, true},
      {"Neither here", "cat  dog", kMatchAnyWord, false},
      {"a dog and a cat", "cat dog", kMatchExact, false},
      {"the cat dog show", "cat dog", kMatchExact, true},
      // A leading blank in the exact mode asks for a blank before the rest.
      {"concat", " cat", kMatchExact, false},
      {"a cat", " cat", kMatchExact, true},
      // Latin-1 letters fold; y with diaeresis and the division sign stay.
      {"CAF\xc9", "caf\xe9", kMatchAllWords, true},
      {"\xff", "\xff", kMatchAllWords, true},
      {"\x9f", "\xff", kMatchAllWords, false},
      {"\xd7", "\xf7", kMatchAllWords, false},
      {"", "cat", kMatchAnyWord, false},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    UpperCaseAnsi(text);
    EXPECT_EQ(TextMatches(text, QueryWordsOf(c.query, c.mode), c.mode), c.matches)
        << "'" << c.text << "' / '" << c.query << "' mode " << c.mode;
    // The matcher folds the query only and reads the text as it is stored.
    EXPECT_EQ(QueryMatcher(c.query, c.mode).Matches(c.text), c.matches)
        << "matcher: '" << c.text << "' / '" << c.query << "' mode " << c.mode;
  }
}

TEST(Matching, UnknownModeWithSeveralWordsGoesByTheLastWord) {
  const Words words = {"CAT", "DOG"};
  EXPECT_TRUE(TextMatches("DOG", words, 7));
  EXPECT_FALSE(TextMatches("CAT", words, 7));
  EXPECT_FALSE(TextMatches("CAT", Words(), kMatchAnyWord));
  // No mode selected: the whole query is one word.
  EXPECT_TRUE(QueryMatcher("cat dog", -1).Matches("a Cat Dog"));
  EXPECT_FALSE(QueryMatcher("cat dog", -1).Matches("cat and dog"));
}

}  // namespace
}  // namespace sorvane

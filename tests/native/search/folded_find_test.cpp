// The folded word search: the byte-pair scan at every level and alignment, and words found as
// a plain search of upper-cased copies would find them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/ansi_case.h"
#include "search/folded_find.h"

namespace sorvane {
namespace {

std::vector<ScanLevel> Levels() {
  std::vector<ScanLevel> levels;
  for (ScanLevel level : {ScanLevel::kPlain, ScanLevel::kSse2, ScanLevel::kAvx2})
    if (ScanLevelAvailable(level)) levels.push_back(level);
  return levels;
}

TEST(FoldedByte, LettersTakeBothCasesOtherBytesStandAlone) {
  const struct {
    unsigned char folded;
    const char* matching;
  } cases[] = {{'A', "Aa"}, {0xC9, "\xc9\xe9"}, {0xDE, "\xde\xfe"}, {0xD7, "\xd7"},
               {0xF7, "\xf7"}, {0xFF, "\xff"},    {0xDF, "\xdf"},     {'@', "@"},
               {'1', "1"}};
  for (const auto& c : cases) {
    const FoldedByte b = FoldedByte::Of(c.folded);
    std::string matching;
    for (int x = 0; x < 256; ++x)
      if (b.Matches(static_cast<unsigned char>(x))) matching += static_cast<char>(x);
    EXPECT_EQ(matching, c.matching) << int{c.folded};
  }
}

TEST(FindBytePair, FirstStartWithBothBytesAtEveryLevelPlaceAndLength) {
  const FoldedByte a = FoldedByte::Of('A'), e = FoldedByte::Of(0xC9);
  for (ScanLevel level : Levels()) {
    // Lengths and places around the 16-, 32-, 64- and 128-byte rounds of the vector scans.
    for (size_t starts = 0; starts < 200; ++starts) {
      const std::string text(starts + 3, '.');
      const char* none = FindBytePair(level, text.data(), text.data() + starts, 0, a, 3, e);
      ASSERT_EQ(none, text.data() + starts);
      for (size_t at = 0; at < starts; ++at) {
        std::string t = text;
        if (at > 0) t[at - 1] = 'a';  // the first byte alone is no start
        t[at] = at % 2 ? 'a' : 'A';
        t[at + 3] = at % 3 ? '\xe9' : '\xc9';
        const char* found = FindBytePair(level, t.data(), t.data() + starts, 0, a, 3, e);
        ASSERT_EQ(found - t.data(), static_cast<long>(at))
            << "level " << static_cast<int>(level) << " starts " << starts << " at " << at;
        // The bytes may be given in either order of places.
        EXPECT_EQ(FindBytePair(level, t.data(), t.data() + starts, 3, e, 0, a) - t.data(),
                  static_cast<long>(at));
      }
    }
    // The first byte everywhere, both bytes at two starts: the earlier one is found.
    for (size_t at = 0; at + 3 < 300; at += 7) {
      std::string t(400, 'a');
      t[at + 3] = '\xc9';
      t[at + 3 + 37] = '\xe9';
      EXPECT_EQ(FindBytePair(level, t.data(), t.data() + 397, 0, a, 3, e) - t.data(),
                static_cast<long>(at))
          << "level " << static_cast<int>(level) << " at " << at;
    }
  }
}

TEST(FoldedWord, FindsWhatAPlainSearchOfUpperCasedTextFinds) {
  struct Case {
    const char* text;
    const char* word;
    size_t from;
    size_t expected;
  } cases[] = {
      {"Concatenated", "CAT", 0, 3},
      {"Concatenated", "cat", 4, std::string::npos},
      {"aaab", "aab", 0, 1},                   // a candidate that fails, then one that holds
      {"xyz", "xyzw", 0, std::string::npos},   // longer than the text
      {"abc", "c", 2, 2},                      // at the very end
      {"abc", "c", 3, std::string::npos},
      {"abc", "", 1, 1},                       // the empty word is everywhere
      {"abc", "", 4, std::string::npos},
      {"caf\xc9 CAF\xe9", "caf\xe9", 1, 5},     // accented capitals fold
      {"\xff\xdf", "\xdf", 0, 1},              // y diaeresis and sharp s have no other case
      {"\xd7\xf7", "\xf7", 0, 1},              // nor the multiplication and division signs
      {"\xd7", "\xf7", 0, std::string::npos},
      {"@`", "`", 0, 1},                       // 0x20 apart, but no letters
      {"line\nnext", "E\nN", 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FoldedWord(c.word).FindIn(c.text, c.from), c.expected)
        << "'" << c.text << "' / '" << c.word << "' from " << c.from;
  EXPECT_FALSE(FoldedWord("").OccursIn(""));  // an empty text holds nothing
  EXPECT_TRUE(FoldedWord("").OccursIn("x"));
}

TEST(FoldedWord, AgreesWithTheUpperCasedSearchOnRandomTexts) {
  std::mt19937 random(7);
  const std::string alphabet = "aAbBeE zZ\xe9\xc9\xff\xf7\xd7\n.";
  auto pick = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string text = pick(random() % 300);
    const std::string word = pick(1 + random() % 4);
    const size_t from = random() % (text.size() + 2);
    std::string upperText = text, upperWord = word;
    UpperCaseAnsi(upperText);
    UpperCaseAnsi(upperWord);
    const size_t expected =
        from > upperText.size() ? std::string::npos : upperText.find(upperWord, from);
    ASSERT_EQ(FoldedWord(word).FindIn(text, from), expected) << round;
  }
}

}  // namespace
}  // namespace sorvane

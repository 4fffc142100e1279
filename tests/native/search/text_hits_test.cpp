// Hits of a query in a shown message: the places of its words in the three modes, folded as
// the search folds them, and only in the field the search looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/message_hits.h"
#include "search/query_match.h"
#include "search/text_hits.h"

namespace sorvane {
namespace {

using Hits = std::vector<TextHit>;

Hits HitsOf(std::string_view text, const char* query, int32_t mode) {
  return FindTextHits(text, QueryMatcher(query, mode));
}

TEST(TextHits, EveryPlaceOfTheWordsInEachMode) {
  struct Case {
    const char* text;
    const char* query;
    int32_t mode;
    Hits hits;
  } cases[] = {
      // Both words, inside longer words too, every place of each.
      {"Cat and DOG, concat dogma", "cat dog", kMatchAllWords, {{0, 3}, {8, 3}, {16, 3}, {20, 3}}},
      // All words: one missing word means no match, so no hits at all.
      {"Cat and concat", "cat dog", kMatchAllWords, {}},
      // Any word: the words that stand are shown.
      {"Cat and concat", "cat dog", kMatchAnyWord, {{0, 3}, {11, 3}}},
      {"neither", "cat dog", kMatchAnyWord, {}},
      // Exact: the phrase with its blank, not the words alone.
      {"a cat dog; cat  dog; CAT DOG", "cat dog", kMatchExact, {{2, 7}, {21, 7}}},
      {"concat", " cat", kMatchExact, {}},
      // Windows-1252 letters fold as the search folds them; the division sign does not.
      {"CAF\xc9 caf\xe9 \xf7 \xd7", "caf\xe9 \xf7", kMatchAllWords, {{0, 4}, {5, 4}, {10, 1}}},
      // A word's places follow each other; overlapping places of two words make one hit.
      {"aaaa", "aa", kMatchAllWords, {{0, 2}, {2, 2}}},
      {"fq_codel_fq", "fq_codel codel_fq", kMatchAnyWord, {{0, 11}}},
      {"bloat bloater", "bloat bloa", kMatchAllWords, {{0, 5}, {6, 5}}},
      {"", "cat", kMatchAnyWord, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(HitsOf(c.text, c.query, c.mode), c.hits) << c.text;
}

TEST(TextHits, ShownExactlyWhereTheSearchMatches) {
  // Whatever the text, it has hits exactly when the search's matcher matches it.
  const char* texts[] = {"Cat and DOG", "cat", "dog", "", "c a t", "CAT DOG", "x"};
  const char* queries[] = {"cat dog", "cat", " cat", "dog cat"};
  for (int32_t mode : {kMatchAllWords, kMatchAnyWord, kMatchExact})
    for (const char* query : queries)
      for (const char* text : texts) {
        const QueryMatcher matcher(query, mode);
        EXPECT_EQ(!FindTextHits(text, matcher).empty(), matcher.Matches(text))
            << text << " / " << query << " / " << mode;
      }
}

// The hits of QUERY in the part of MESSAGE that FIELD covers, as offsets in MESSAGE.
Hits FieldHits(const std::string& message, const char* query, int32_t mode, int32_t field) {
  const TextStretch s = MessageFieldStretch(message, field);
  Hits hits = HitsOf(std::string_view(message).substr(s.begin, s.end - s.begin), query, mode);
  for (TextHit& h : hits) h.begin += s.begin;
  return hits;
}

TEST(TextHits, OnlyInTheFieldTheSearchLookedAt) {
  const std::string message =
      "Forum:   Lists\r\n"            // 0
      "Msg-No:  7\r\n"                // 16
      "Subject: Bloat in cake\r\n"    // 28: the subject starts at 37
      "From:    Ann Cake, ann@bloat.example\r\n"  // 52: the author at 61, its comma at 69
      "Date:    May 01, 2020\r\n"
      "\r\n"
      "The cake has no bloat.\r\n";
  struct Case {
    const char* query;
    int32_t mode;
    int32_t field;
    Hits hits;
  } cases[] = {
      {"bloat cake", kMatchAllWords, kFieldSubjectOnly, {{37, 5}, {46, 4}}},
      {"bloat cake", kMatchAllWords, kFieldEntireMessage,
       {{37, 5}, {46, 4}, {65, 4}, {75, 5}, {119, 4}, {131, 5}}},
      // The author is the name before the comma: the address is not looked at.
      {"cake", kMatchAnyWord, kFieldAuthorOnly, {{65, 4}}},
      {"bloat cake", kMatchAllWords, kFieldAuthorOnly, {}},
      {"in cake", kMatchExact, kFieldSubjectOnly, {{43, 7}}},
      {"the", kMatchAnyWord, kFieldSubjectOnly, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldHits(message, c.query, c.mode, c.field), c.hits) << c.query << " " << c.field;
}

TEST(TextHits, FieldsOfShortMessages) {
  struct Case {
    const char* text;
    int32_t field;
    size_t begin, end;
  } cases[] = {
      {"one\ntwo\nSubject: x\n", kFieldSubjectOnly, 17, 18},  // LF line ends
      {"one\ntwo\nSubject: x", kFieldSubjectOnly, 17, 18},    // no end after the last line
      {"one\ntwo\nSubject:\n", kFieldSubjectOnly, 8, 8},      // nothing after the label
      {"one\ntwo", kFieldSubjectOnly, 7, 7},                  // no third line
      {"1\n2\n3\nFrom:    Ann", kFieldAuthorOnly, 15, 18},    // no comma: the whole value
      {"abc", kFieldEntireMessage, 0, 3},
  };
  for (const Case& c : cases) {
    const TextStretch s = MessageFieldStretch(c.text, c.field);
    EXPECT_EQ(s.begin, c.begin) << c.text;
    EXPECT_EQ(s.end, c.end) << c.text;
  }
}

}  // namespace
}  // namespace sorvane

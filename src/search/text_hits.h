// Where a query's words stand in a text: the places a reader is shown (highlighted, stepped
// through) in a text the search found. Matched as the search matches, through its folded word
// search and its combination of the words, so that a text the search found shows hits and one
// it did not shows none.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "search/query_match.h"

namespace sorvane {

// The bytes [begin, begin + length) of a text.
struct TextHit {
  size_t begin = 0;
  size_t length = 0;
  size_t end() const { return begin + length; }
  bool operator==(const TextHit& other) const {
    return begin == other.begin && length == other.length;
  }
};

// Every occurrence of the matcher's words in TEXT, in the order of the text, when the text
// matches (all words present in the all-words mode, one in the any-word mode, the phrase in
// the exact mode); none otherwise. A word's occurrences are taken left to right, each after
// the end of the one before; occurrences of different words that overlap make one hit.
std::vector<TextHit> FindTextHits(std::string_view text, const QueryMatcher& matcher);

}  // namespace sorvane

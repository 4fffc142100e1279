// Query words from the query text and the test of a text against them in the three match
// modes (all words, any word, exact phrase).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// Selected indexes of the match-mode box.
constexpr int32_t kMatchAllWords = 0;
constexpr int32_t kMatchAnyWord = 1;
constexpr int32_t kMatchExact = 2;

// Selected indexes of the field box.
constexpr int32_t kFieldEntireMessage = 0;
constexpr int32_t kFieldSubjectOnly = 1;
constexpr int32_t kFieldAuthorOnly = 2;

// True when the text holds anything but blanks.
bool HasQueryText(std::string_view query);

// The non-empty blank-separated parts of TEXT, in order, as they are written.
std::vector<std::string> BlankSeparatedWords(std::string_view text);

// The words a query is searched for, upper-cased: in the all- and any-word modes the
// non-empty blank-separated parts in order, otherwise the whole query with all its blanks.
std::vector<std::string> QueryWordsOf(std::string query, int32_t matchMode);

// Plain byte-wise substring test; an empty text holds nothing.
bool WordOccurs(std::string_view text, std::string_view word);

// Whether an upper-cased text matches WORDS in MATCHMODE: with one word (or in the exact
// mode) that word must occur; otherwise all words (mode all) or any word (mode any).
bool TextMatches(std::string_view upperText, const std::vector<std::string>& words,
                 int32_t matchMode);

}  // namespace sorvane

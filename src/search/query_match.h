// Query words from the query text and the test of a text against them in the three match
// modes (all words, any word, exact phrase).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/folded_find.h"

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

// The words a query is searched for, as typed: in the all- and any-word modes the non-empty
// blank-separated parts in order, otherwise (or when there is no such part) the whole query
// with all its blanks.
std::vector<std::string> QueryWordsAsTyped(std::string_view query, int32_t matchMode);

// QueryWordsAsTyped, upper-cased.
std::vector<std::string> QueryWordsOf(std::string query, int32_t matchMode);

// Plain byte-wise substring test; an empty text holds nothing.
bool WordOccurs(std::string_view text, std::string_view word);

// Whether an upper-cased text matches WORDS in MATCHMODE: with one word (or in the exact
// mode) that word must occur; otherwise all words (mode all) or any word (mode any).
bool TextMatches(std::string_view upperText, const std::vector<std::string>& words,
                 int32_t matchMode);

// A query made ready for texts as they are stored: its words (QueryWordsOf) folded once, the
// texts never. Matches the same texts as TextMatches does their upper-cased copies. The query
// and the texts are in ENCODING (see FoldedWord for how each folds).
class QueryMatcher {
 public:
  QueryMatcher(std::string_view query, int32_t matchMode,
               ForumEncoding encoding = ForumEncoding::kWindows1252);
  // The words given (QueryWordsAsTyped, or a host's list), combined as in MATCHMODE.
  QueryMatcher(const std::vector<std::string>& words, int32_t matchMode,
               ForumEncoding encoding = ForumEncoding::kWindows1252);
  // A query typed as UTF-8 (QUERYUTF8) made ready for texts in ENCODING. For Windows-1252 each
  // word is narrowed to the code page, and a word with a character the code page cannot hold
  // occurs nowhere: such a forum then finds nothing for it (in the any-word mode, the other
  // words still count), rather than matching a "?" or a base letter in its place.
  static QueryMatcher FromUtf8(std::string_view queryUtf8, int32_t matchMode,
                               ForumEncoding encoding);

  const std::vector<FoldedWord>& words() const { return words_; }
  int32_t mode() const { return mode_; }
  ForumEncoding encoding() const { return encoding_; }

  bool Matches(std::string_view text) const {
    return !text.empty() && Combine([&](size_t i) { return words_[i].OccursIn(text); });
  }

  // TextMatches' combination of the words of a non-empty text, OCCURS(i) telling whether word
  // i occurs in it; words are asked in order and only as far as the answer needs them.
  template <typename Occurs>
  bool Combine(Occurs&& occurs) const {
    if (words_.empty()) return false;
    if (mode_ == kMatchExact || words_.size() == 1) return occurs(size_t{0});
    bool occurred = false;
    for (size_t i = 0; i < words_.size(); ++i) {
      occurred = occurs(i);
      if (mode_ == kMatchAllWords && !occurred) return false;
      if (mode_ == kMatchAnyWord && occurred) return true;
    }
    return occurred;
  }

 private:
  QueryMatcher(int32_t matchMode, ForumEncoding encoding)
      : mode_(matchMode), encoding_(encoding) {}

  std::vector<FoldedWord> words_;
  int32_t mode_;
  ForumEncoding encoding_;
};

}  // namespace sorvane

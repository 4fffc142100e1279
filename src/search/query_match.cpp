// Query words and matching.
#include "search/query_match.h"

#include "base/ansi_case.h"
#include "base/ansi_text.h"

namespace sorvane {

bool HasQueryText(std::string_view query) {
  return query.find_first_not_of(' ') != std::string_view::npos;
}

// Looping while start <= size takes the part after the last blank. Runs of blanks give no empty
// parts, so "a  b " gives "a" and "b".
std::vector<std::string> BlankSeparatedWords(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) blank = text.size();
    if (blank > start) words.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

// A query of blanks in the all-word mode stays "   ", a single word with every blank in it.
std::vector<std::string> QueryWordsAsTyped(std::string_view query, int32_t matchMode) {
  std::vector<std::string> words;
  if (matchMode == kMatchAllWords || matchMode == kMatchAnyWord) words = BlankSeparatedWords(query);
  // A query of blanks alone has no words; it is then looked for as it stands.
  if (words.empty()) words.emplace_back(query);
  return words;
}

std::vector<std::string> QueryWordsOf(std::string query, int32_t matchMode) {
  // Folding keeps the blanks where they are: splitting before or after it is the same.
  std::vector<std::string> words = QueryWordsAsTyped(query, matchMode);
  for (std::string& word : words) UpperCaseAnsi(word);
  return words;
}

// An empty word occurs in every non-empty text.
bool WordOccurs(std::string_view text, std::string_view word) {
  return !text.empty() && text.find(word) != std::string_view::npos;
}

bool TextMatches(std::string_view upperText, const std::vector<std::string>& words,
                 int32_t matchMode) {
  if (words.empty()) return false;
  if (matchMode == kMatchExact || words.size() == 1) return WordOccurs(upperText, words[0]);
  // In the all-word mode the loop only ends with every word found, so occurs is true. In the
  // any-word mode it ends with none found, so occurs is false. For example, with "CAT" and "DOG"
  // against "A DOG", all gives false at CAT and any gives true at DOG.
  bool occurs = false;
  for (const std::string& word : words) {
    occurs = WordOccurs(upperText, word);
    if (matchMode == kMatchAllWords && !occurs) return false;
    if (matchMode == kMatchAnyWord && occurs) return true;
  }
  return occurs;
}

QueryMatcher::QueryMatcher(std::string_view query, int32_t matchMode, ForumEncoding encoding)
    : QueryMatcher(QueryWordsAsTyped(query, matchMode), matchMode, encoding) {}

QueryMatcher::QueryMatcher(const std::vector<std::string>& words, int32_t matchMode,
                           ForumEncoding encoding)
    : mode_(matchMode), encoding_(encoding) {
  // FoldedWord folds each word itself.
  words_.reserve(words.size());
  for (const std::string& word : words) words_.emplace_back(word, encoding);
}

// UTF-8 forums take the typed words unchanged. For the others, each word keeps its place in
// words_, a Nowhere entry standing for one that cannot be narrowed, so word i stays word i.
QueryMatcher QueryMatcher::FromUtf8(std::string_view queryUtf8, int32_t matchMode,
                                    ForumEncoding encoding) {
  const std::vector<std::string> words = QueryWordsAsTyped(queryUtf8, matchMode);
  if (encoding == ForumEncoding::kUtf8) return QueryMatcher(words, matchMode, encoding);
  // The private constructor leaves the words empty for the loop to fill.
  QueryMatcher matcher(matchMode, encoding);
  std::string narrow;
  for (const std::string& word : words) {
    if (NarrowUtf8ToAnsi(word, &narrow)) {
      matcher.words_.emplace_back(narrow, encoding);
    } else {
      matcher.words_.push_back(FoldedWord::Nowhere());
    }
  }
  return matcher;
}

}  // namespace sorvane

// Query words and matching.
#include "search/query_match.h"

#include "base/ansi_case.h"

namespace sorvane {

bool HasQueryText(std::string_view query) {
  return query.find_first_not_of(' ') != std::string_view::npos;
}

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

std::vector<std::string> QueryWordsOf(std::string query, int32_t matchMode) {
  UpperCaseAnsi(query);
  std::vector<std::string> words;
  if (matchMode == kMatchAllWords || matchMode == kMatchAnyWord) words = BlankSeparatedWords(query);
  // A query of blanks alone has no words; it is then looked for as it stands.
  if (words.empty()) words.push_back(std::move(query));
  return words;
}

bool WordOccurs(std::string_view text, std::string_view word) {
  return !text.empty() && text.find(word) != std::string_view::npos;
}

bool TextMatches(std::string_view upperText, const std::vector<std::string>& words,
                 int32_t matchMode) {
  if (words.empty()) return false;
  if (matchMode == kMatchExact || words.size() == 1) return WordOccurs(upperText, words[0]);
  bool occurs = false;
  for (const std::string& word : words) {
    occurs = WordOccurs(upperText, word);
    if (matchMode == kMatchAllWords && !occurs) return false;
    if (matchMode == kMatchAnyWord && occurs) return true;
  }
  return occurs;
}

QueryMatcher::QueryMatcher(std::string_view query, int32_t matchMode) : mode_(matchMode) {
  for (const std::string& word : QueryWordsOf(std::string(query), matchMode))
    words_.emplace_back(word);
}

}  // namespace sorvane

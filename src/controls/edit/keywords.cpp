// Building and searching the keyword tables.
#include "controls/edit/keywords.h"

#include <algorithm>
#include <cstring>

#include "controls/edit/ansi_text.h"
#include "controls/edit/keyword_lists.h"

namespace sorvane {

std::string KeywordTable::word(int32_t i) const {
  // An index out of range gives an empty string. Otherwise the word is the slice between two
  // neighbouring offsets.
  if (i < 0 || i >= count()) return {};
  return words.substr(static_cast<size_t>(offsets[i]),
                      static_cast<size_t>(offsets[i + 1] - offsets[i]));
}

// Each word is upper-cased with UpperCaseAnsi and the list is sorted by byte value, so words
// sharing a first byte sit together.
KeywordTable edmBuildKeywordTable(const char* const* list, int count) {
  std::vector<std::string> sorted;
  sorted.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string w = list[i];
    UpperCaseAnsi(w);
    sorted.push_back(std::move(w));
  }
  std::sort(sorted.begin(), sorted.end());

  KeywordTable t;
  t.offsets.reserve(sorted.size() + 1);
  for (const std::string& w : sorted) {
    t.offsets.push_back(static_cast<int32_t>(t.words.size()));
    t.words += w;
  }
  // The final offset equals the total length, so word i always ends at offsets[i + 1].
  t.offsets.push_back(static_cast<int32_t>(t.words.size()));

  // Each time the first byte rises, the previous bucket is closed and a new one opened. Buckets
  // are kept only for bytes below 64 + 31. Example: "AND", "AS", "BY" with first bytes 65, 65, 66
  // give start[1] = 0 and end[1] = 1, then start[2] = 2 and end[2] = 2.
  int c = 64;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i].empty()) continue;
    int first = static_cast<unsigned char>(sorted[i][0]);
    if (first > c) {
      if (c - 64 < 31) t.end[c - 64] = std::max(static_cast<int32_t>(i) - 1, 0);
      c = first;
      if (c - 64 < 31) t.start[c - 64] = static_cast<int32_t>(i);
    }
  }
  if (c - 64 < 31) t.end[c - 64] = static_cast<int32_t>(sorted.size()) - 1;
  return t;
}

KeywordTable edmBasicKeywordTable() {
  return edmBuildKeywordTable(kBasicKeywordList, kBasicKeywordListCount);
}
KeywordTable edmHtmlKeywordTable() {
  return edmBuildKeywordTable(kHtmlKeywordList, kHtmlKeywordListCount);
}
KeywordTable edmRcKeywordTable() {
  return edmBuildKeywordTable(kRcKeywordList, kRcKeywordListCount);
}

int edmKeywordFind(const std::string& word, const KeywordTable& table, int32_t first,
                   int32_t last) {
  // An empty word never matches, and the range is clamped to the table.
  if (word.empty()) return 0;
  first = std::max(first, 0);
  last = std::min(last, table.count() - 1);
  for (int32_t i = first; i <= last; ++i) {
    const int32_t at = table.offsets[i];
    const size_t len = static_cast<size_t>(table.offsets[i + 1] - at);
    // Length and first byte are compared before memcmp, so most entries are skipped cheaply.
    if (len != word.size() || table.words[static_cast<size_t>(at)] != word[0]) continue;
    if (std::memcmp(table.words.data() + at + 1, word.data() + 1, len - 1) == 0) return 1;
  }
  return 0;
}

bool edmIsKeyword(const KeywordTable& table, const std::string& word) {
  if (word.empty()) return false;
  // Bytes at or below 64 use bucket 0; k of 30 or more is rejected. The comparison is byte for
  // byte, so a word that is not upper case cannot match the upper-cased table.
  const int k = std::max(0, static_cast<unsigned char>(word[0]) - 64);
  if (k >= 30) return false;
  return edmKeywordFind(word, table, table.start[k], table.end[k]) != 0;
}

}  // namespace sorvane

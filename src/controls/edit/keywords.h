// Keyword tables of the colourers: sorted upper-case words with a first-letter index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

struct KeywordTable {
  std::string words;              // all words concatenated, sorted by byte value
  std::vector<int32_t> offsets;   // count + 1 entries: word i is offsets[i] .. offsets[i+1]
  std::array<int32_t, 31> start{};  // by first byte - 64; index 0 covers bytes below "A"
  std::array<int32_t, 31> end{};

  int32_t count() const { return offsets.empty() ? 0 : static_cast<int32_t>(offsets.size()) - 1; }
  std::string word(int32_t i) const;
};

KeywordTable edmBuildKeywordTable(const char* const* list, int count);
KeywordTable edmBasicKeywordTable();
KeywordTable edmHtmlKeywordTable();
KeywordTable edmRcKeywordTable();

// 1 when word equals one of the entries first .. last, byte for byte.
int edmKeywordFind(const std::string& word, const KeywordTable& table, int32_t first, int32_t last);

// The colourers' test: only the entries that share the word's first letter are searched.
bool edmIsKeyword(const KeywordTable& table, const std::string& word);

}  // namespace sorvane

// Lookups in the generated Unicode tables: ASCII answered directly, the rest by binary search.
#include "base/unicode_text.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "base/utf8.h"

namespace sorvane {

namespace {

// A run of code points from first to last in which every stride-th one from first folds to itself
// plus delta.
struct FoldRun {
  char32_t first, last;
  int delta;
  int stride;
};

// Ranges are tested for membership only; InRanges needs them sorted by first and not overlapping.
struct CodeRange {
  char32_t first, last;
};

#include "base/unicode_tables.inc"

template <size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t cp) {
  // upper_bound finds the first range starting after CP, so the range before it is the only one
  // that can hold CP.
  const auto it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                   [](char32_t c, const CodeRange& r) { return c < r.first; });
  return it != std::begin(ranges) && cp <= std::prev(it)->last;
}

}  // namespace

std::u32string CaseVariants(char32_t folded) {
  // Made once: the characters that fold to another, by what they fold to. Case lives below
  // U+20000.
  static const std::unordered_map<char32_t, std::u32string> others = [] {
    std::unordered_map<char32_t, std::u32string> map;
    for (char32_t cp = 0; cp < 0x20000; ++cp) {
      const char32_t f = FoldCase(cp);
      if (f != cp) map[f] += cp;
    }
    return map;
  }();
  std::u32string variants(1, folded);
  // A character that folds to another is not a folded form, so it gets only itself: "K" gives "K",
  // while "k" gives "k", "K" and any other character folding to it.
  if (FoldCase(folded) != folded) return variants;  // not a folded character: only itself
  const auto it = others.find(folded);
  if (it != others.end()) variants += it->second;
  return variants;
}

char32_t FoldCase(char32_t cp) {
  // ASCII needs no table: only A to Z change, by 0x20.
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
  const auto it = std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), cp,
                                   [](char32_t c, const FoldRun& r) { return c < r.first; });
  if (it == std::begin(kFoldRuns)) return cp;
  const FoldRun& run = *std::prev(it);
  // Within a run only every stride-th code point folds: with first 10 and stride 2, 12 folds and
  // 11 does not.
  if (cp > run.last || (cp - run.first) % static_cast<char32_t>(run.stride) != 0) return cp;
  return static_cast<char32_t>(static_cast<int32_t>(cp) + run.delta);
}

void AppendFoldedUtf8(std::string_view text, std::string& out) {
  for (size_t pos = 0; pos < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    // ASCII bytes are folded directly, without decoding.
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
      ++pos;
      continue;
    }
    const Utf8Char c = DecodeUtf8(text, pos);
    AppendUtf8(FoldCase(c.cp), out);
    pos += c.length;
  }
}

bool IsWordCharacter(char32_t cp) {
  if (cp < 0x80)
    return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  return InRanges(kWordRanges, cp);
}

int CharacterCells(char32_t cp) {
  if (cp < 0x80) return 1;
  // Zero-cell ranges are checked first, so a character in both tables counts 0 cells.
  if (InRanges(kZeroCellRanges, cp)) return 0;
  return InRanges(kWideRanges, cp) ? 2 : 1;
}

}  // namespace sorvane

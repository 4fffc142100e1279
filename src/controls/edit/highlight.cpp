// Highlighted hits over the text.
#include "controls/edit/highlight.h"

#include <algorithm>
#include <string_view>

#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "search/query_match.h"
#include "search/text_hits.h"

namespace sorvane {

namespace {

// FindTextHits for UTF-8 text: the same rule (a word's occurrences left to right, each after
// the one before; all, any or exact; overlapping hits of different words made one), matched
// through Unicode's simple case folding instead of the Windows-1252 letters.
std::vector<TextHit> FindUtf8Hits(std::string_view text, const std::vector<std::string>& words,
                                  int32_t mode) {
  const FoldedUtf8 folded(text);
  const size_t count = mode == kMatchExact ? 1 : words.size();
  std::vector<TextHit> found;
  size_t wordsPresent = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::string needle = edmFoldUtf8(words[i]);
    bool present = false;
    for (size_t at = folded.text.find(needle); !needle.empty() && at != std::string::npos;
         at = folded.text.find(needle, at + needle.size())) {
      const size_t b = static_cast<size_t>(folded.Begin(at));
      found.push_back({b, static_cast<size_t>(folded.End(at, needle.size())) - b});
      present = true;
    }
    if (present) ++wordsPresent;
  }
  if (wordsPresent == 0 || (mode == kMatchAllWords && wordsPresent < count)) return {};
  std::sort(found.begin(), found.end(),
            [](const TextHit& a, const TextHit& b) { return a.begin < b.begin; });
  std::vector<TextHit> merged;
  for (const TextHit& h : found) {
    if (!merged.empty() && h.begin < merged.back().end())
      merged.back().length = std::max(merged.back().end(), h.end()) - merged.back().begin;
    else
      merged.push_back(h);
  }
  return merged;
}

// The hits of the words inside the range, found in the text with CR LF between its lines (the
// bytes the offsets count), each placed on its lines by one walk down the text.
void FindHits(EdmState& st) {
  EdmHighlight& h = st.highlight;
  h.hits.clear();
  h.paintAll = true;
  if (!h.set) return;
  const std::string text = edmTxtGet(st, false);
  const size_t begin = std::min(static_cast<size_t>(std::max(h.rangeBegin, 0)), text.size());
  const size_t end =
      h.rangeEnd < 0 ? text.size() : std::clamp(static_cast<size_t>(h.rangeEnd), begin, text.size());
  const std::string_view range = std::string_view(text).substr(begin, end - begin);
  const std::vector<TextHit> found = edmIsUtf8(st)
      ? FindUtf8Hits(range, h.words, h.mode)
      : FindTextHits(range, QueryMatcher(h.words, h.mode));
  h.hits.reserve(found.size());
  int32_t line = 0;
  size_t lineStart = 0;  // offset of LINE's first byte
  auto place = [&](size_t offset, int32_t& atLine, int32_t& atCol) {
    while (line < st.lastLine && offset > lineStart + st.lines[static_cast<size_t>(line)].size()) {
      lineStart += st.lines[static_cast<size_t>(line)].size() + 2;
      ++line;
    }
    atLine = line;
    atCol = static_cast<int32_t>(offset > lineStart ? offset - lineStart : 0);
  };
  for (const TextHit& f : found) {
    EdmHighlight::Hit hit;
    hit.offset = static_cast<int32_t>(begin + f.begin);
    hit.length = static_cast<int32_t>(f.length);
    place(begin + f.begin, hit.line, hit.col);
    place(begin + f.end(), hit.endLine, hit.endCol);
    h.hits.push_back(hit);
  }
}

}  // namespace

int32_t edmSetHighlight(EdmState& st, std::vector<std::string> words, int32_t mode) {
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  if (words.empty()) {
    edmClearHighlight(st);
    return 0;
  }
  EdmHighlight& h = st.highlight;
  h.set = true;
  h.words = std::move(words);
  h.mode = mode == kMatchAnyWord || mode == kMatchExact ? mode : kMatchAllWords;
  FindHits(st);
  return edmHighlightCount(st);
}

int32_t edmSetHighlightRange(EdmState& st, int32_t begin, int32_t end) {
  EdmHighlight& h = st.highlight;
  h.rangeBegin = std::max(begin, 0);
  h.rangeEnd = end < 0 ? -1 : std::max(end, h.rangeBegin);
  if (h.set) FindHits(st);
  return edmHighlightCount(st);
}

void edmClearHighlight(EdmState& st) {
  EdmHighlight& h = st.highlight;
  if (h.set) h.paintAll = true;
  h.set = false;
  h.words.clear();
  h.hits.clear();
  h.rangeBegin = 0;
  h.rangeEnd = -1;
}

int32_t edmHighlightCount(const EdmState& st) {
  return st.highlight.set ? static_cast<int32_t>(st.highlight.hits.size()) : -1;
}

bool edmHighlightHit(const EdmState& st, int32_t index, int32_t& offset, int32_t& length) {
  const std::vector<EdmHighlight::Hit>& hits = st.highlight.hits;
  if (index < 0 || static_cast<size_t>(index) >= hits.size()) return false;
  offset = hits[static_cast<size_t>(index)].offset;
  length = hits[static_cast<size_t>(index)].length;
  return true;
}

std::vector<std::pair<int32_t, int32_t>> edmHighlightOnLine(const EdmState& st, int32_t line) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  const std::vector<EdmHighlight::Hit>& hits = st.highlight.hits;
  // The first hit that ends on or after the line; hits are in order and do not overlap.
  auto first = std::lower_bound(hits.begin(), hits.end(), line,
                                [](const EdmHighlight::Hit& h, int32_t l) { return h.endLine < l; });
  const int32_t length = edmLineLength(st, line);
  for (auto it = first; it != hits.end() && it->line <= line; ++it) {
    const int32_t from = it->line == line ? it->col : 0;
    const int32_t to = it->endLine == line ? it->endCol : length;
    if (to > from) spans.emplace_back(from, to);
  }
  return spans;
}

}  // namespace sorvane

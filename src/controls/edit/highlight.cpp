// Highlighted hits over the text.
#include "controls/edit/highlight.h"

#include <algorithm>
#include <string_view>

#include "controls/edit/text_buffer.h"
#include "search/query_match.h"
#include "search/text_hits.h"

namespace sorvane {

namespace {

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
  const QueryMatcher matcher(h.words, h.mode);
  const std::vector<TextHit> found =
      FindTextHits(std::string_view(text).substr(begin, end - begin), matcher);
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

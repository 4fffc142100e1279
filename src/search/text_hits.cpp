// Hits of a query's words in a text.
#include "search/text_hits.h"

#include <algorithm>

namespace sorvane {

std::vector<TextHit> FindTextHits(std::string_view text, const QueryMatcher& matcher) {
  const std::vector<FoldedWord>& words = matcher.words();
  std::vector<std::vector<TextHit>> places(words.size());
  for (size_t w = 0; w < words.size(); ++w) {
    if (words[w].size() == 0) continue;  // an empty word stands everywhere and marks nothing
    size_t length = 0;
    for (size_t at = words[w].FindIn(text, 0, &length); at != std::string_view::npos;
         at = words[w].FindIn(text, at + length, &length))
      places[w].push_back(TextHit{at, length});
  }
  std::vector<TextHit> hits;
  if (text.empty() || !matcher.Combine([&](size_t w) { return !places[w].empty(); }))
    return hits;
  for (const std::vector<TextHit>& word : places) hits.insert(hits.end(), word.begin(), word.end());
  std::sort(hits.begin(), hits.end(), [](const TextHit& a, const TextHit& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.length > b.length;
  });
  // One hit for overlapping places ("fq_codel" and "codel_fq" in "fq_codel_fq").
  size_t kept = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    if (kept > 0 && hits[i].begin < hits[kept - 1].end()) {
      TextHit& last = hits[kept - 1];
      last.length = std::max(last.end(), hits[i].end()) - last.begin;
    } else {
      hits[kept++] = hits[i];
    }
  }
  hits.resize(kept);
  return hits;
}

}  // namespace sorvane

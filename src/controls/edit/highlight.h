// Highlighted hits: the places of a list of words in the text, matched as the program's search
// matches them (its folded word search, its all, any and exact modes), kept as a layer over
// the text that the painter draws. Setting, clearing or finding them changes no text, no
// selection and no undo step; any change of the text drops them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit/edit_state.h"

namespace sorvane {

// The words (empty ones are left out) and their match mode; no word clears the highlight.
// Returns the number of hits.
int32_t edmSetHighlight(EdmState& st, std::vector<std::string> words, int32_t mode);
// Hits only inside [begin, end) (absolute offsets; end < 0: to the end of the text), until the
// highlight is cleared or the text changes. Returns the number of hits, -1 without words.
int32_t edmSetHighlightRange(EdmState& st, int32_t begin, int32_t end);
void edmClearHighlight(EdmState& st);
// A change of the text: the hits no longer stand where they were found.
inline void edmDropHighlight(EdmState& st) {
  if (st.highlight.set || st.highlight.rangeEnd >= 0 || st.highlight.rangeBegin != 0)
    edmClearHighlight(st);
}

// The number of hits; -1 while no words are set.
int32_t edmHighlightCount(const EdmState& st);
// Hit INDEX (0-based); false when there is none.
bool edmHighlightHit(const EdmState& st, int32_t index, int32_t& offset, int32_t& length);

// The columns [from, to) of LINE that hits cover, in order.
std::vector<std::pair<int32_t, int32_t>> edmHighlightOnLine(const EdmState& st, int32_t line);

}  // namespace sorvane

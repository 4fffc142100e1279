// Finding a string in the editor's text and replacing every occurrence in one undo step. A
// search string may hold "^P" for a line break.
#pragma once

#include <cstdint>
#include <string>

#include "controls/edit/edit_state.h"

namespace sorvane {

std::string edmTxtExpandBreaks(const std::string& text);
// 1-based position of the match in the text with CR LF breaks, 0 when there is none.
int32_t edmTxtFind(EdmState& st, const std::string& text, bool backward, bool matchCase,
                   bool wholeWord, bool scrollToMatch);
// Number of occurrences; with stopAfterCount set (read after counting) nothing changes.
int32_t edmTxtReplaceAll(EdmState& st, const std::string& findText, const std::string& replaceText,
                         bool matchCase, bool wholeWord, const bool& stopAfterCount);

}  // namespace sorvane

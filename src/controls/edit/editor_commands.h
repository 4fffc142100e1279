// The editor's commands behind its messages: deleting and replacing the selection, selecting
// a line, bookmarks, going to a line, and the clipboard commands.
#pragma once

#include <cstdint>
#include <string>

#include "controls/edit/edit_state.h"

namespace sorvane {

// EDM_CLEAR (wholeText: wParam) and WM_CLEAR (refresh set).
void edmClear(EdmState& st, bool wholeText, bool refresh);
// EDM_REPLACESEL.
void edmReplaceSel(EdmState& st, const std::string& text, bool refresh);
// EDM_SELECTLINE: line < 0 is the caret line.
void edmSelectLine(EdmState& st, int32_t line, bool refresh);
// EDM_TOGGLEBOOKMARK: line <= 0 is the caret line.
void edmToggleBookmark(EdmState& st, int32_t line);
// EDM_NEXTBOOKMARK / EDM_PREVBOOKMARK: line 0 is the caret line.
void edmNextBookmark(EdmState& st, int32_t line);
void edmPrevBookmark(EdmState& st, int32_t line);
// EDM_GOTOLINE: 1-based line, 0 the next line, negative the previous; result the caret line.
int32_t edmGotoLine(EdmState& st, int32_t line, bool refresh);

// EDM_COPY copies the whole text when nothing is selected; WM_COPY does not.
bool edmCopy(EdmState& st, bool wholeWhenNoSelection);
void edmCut(EdmState& st);
void edmPaste(EdmState& st);
// The conversions of pasted text: tabs and line ends, over-long lines broken at a space.
std::string edmPrepareClipboardText(const std::string& text, int32_t tabSize);

}  // namespace sorvane

// The lowest layer of the editor's text store: an empty text, storing a whole text, splicing
// text into a line, removing a range, line entries, line flags and reply bookmarks. Nothing
// here records undo, repaints or checks the read-only flag; every change of the text drops the
// highlighted hits.
#pragma once

#include <cstdint>
#include <string>

#include "controls/edit/edit_state.h"

namespace sorvane {

void edmTxtReset(EdmState& st);
// Stores a text whose line breaks are CR LF; a CR without LF stays a byte of its line.
void edmTxtStoreLines(EdmState& st, const std::string& text);
void edmTxtSplice(EdmState& st, int32_t col, int32_t line, const std::string& text);
// Removes the text between the two selection ends.
void edmTxtRemoveRange(EdmState& st);
void edmLinesInsert(EdmState& st, int32_t index, int32_t count);
void edmLinesRemove(EdmState& st, int32_t index, int32_t count);
void edmLineReplace(EdmState& st, int32_t index, const std::string& bytes);
// Both are called while lastLine still counts the lines from before the change.
void edmFlagsInsert(EdmState& st, int32_t index, int32_t count);
void edmFlagsRemove(EdmState& st, int32_t index, int32_t count);
void edmBookmarkReplyLines(EdmState& st);
int32_t edmCountLineBreaks(const std::string& text);  // CR LF pairs

// Bookmarks (bit 0 of the line flags).
void edmSetBookmark(EdmState& st, int32_t line, bool on);
bool edmIsBookmark(const EdmState& st, int32_t line);
void edmClearBookmarks(EdmState& st);
void edmFlagsReset(EdmState& st);
int32_t edmBookmarkCount(const EdmState& st);
// 1-based line of the first bookmark after `line` (-1: from the first line), 0 if none.
int32_t edmBookmarkAfter(const EdmState& st, int32_t line);
// 1-based line of the first bookmark before `line` (lastLine + 1: from the last), 0 if none.
int32_t edmBookmarkBefore(const EdmState& st, int32_t line);

}  // namespace sorvane

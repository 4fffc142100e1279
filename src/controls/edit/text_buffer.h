// The editor's text as a whole: offsets and positions, reading text back, setting a text and
// loading a file's bytes with the conversions chosen by the file name.
#pragma once

#include <cstdint>
#include <string>

#include "controls/edit/edit_state.h"

namespace sorvane {

// Absolute offset of (col, line): line breaks count 2.
int32_t edmOffsetOf(const EdmState& st, int32_t col, int32_t line);
// offset(col2, line2) - offset(col1, line1), walking only the lines in between.
int32_t edmOffsetDelta(const EdmState& st, int32_t col1, int32_t line1, int32_t col2,
                       int32_t line2);
// Offsets past the end are taken as the end; an empty text leaves col and line unchanged.
void edmPositionOf(const EdmState& st, int32_t offset, int32_t& col, int32_t& line);
int32_t edmCaretOffset(const EdmState& st);
void edmUpdateSelLength(EdmState& st);

// The bytes from (col1, line1) to (col2, line2), columns clamped to their lines.
std::string edmTextOfRange(const EdmState& st, int32_t col1, int32_t line1, int32_t col2,
                           int32_t line2);
std::string edmTxtGet(EdmState& st, bool selectionOnly);
std::string edmTxtGetLine(const EdmState& st, int32_t line);

// Replaces the whole text (the message viewer's path).
void edmTxtSet(EdmState& st, const std::string& text);

// The conversions a loaded file gets, chosen by its name; sets syntaxMode and, when the
// bytes hold a NUL, readOnly. Returns the converted text.
std::string edmConvertLoadedText(EdmState& st, const std::string& path, std::string bytes);
// Loads a file's bytes as EDM_LOADFILE does after it has read them; result the text length.
// The window layer answers -1 itself for a missing or unopenable file.
int32_t edmTxtLoad(EdmState& st, const std::string& path, const std::string& bytes,
                   bool takeFocus);

}  // namespace sorvane

// Where the caret may stand in a line and which screen cell a column falls on. In the default
// (ANSI) mode a byte is a character and a cell, so every answer is the plain byte arithmetic.
// In UTF-8 mode a column still counts bytes, but the caret stops only at the start of a
// character whose cells are not zero: combining marks and format characters travel with the
// character before them, an ill-formed sequence is one character. Cells are counted as
// terminals count them: two for East Asian wide characters, none for marks, one otherwise.
// Columns past the end of a line (a free caret) are one byte and one cell each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/edit/edit_state.h"

namespace sorvane {

// The UTF-8 rules on one line's bytes.
namespace utf8_line {
// The caret stop after POS (POS + 1 at or past the end).
int32_t NextStop(std::string_view s, int32_t pos);
// The caret stop before POS (POS - 1 past the end, 0 at the start).
int32_t PrevStop(std::string_view s, int32_t pos);
// The caret stop at or before POS.
int32_t SnapStop(std::string_view s, int32_t pos);
// Cells before POS (a position inside a character counts from that character's start).
int32_t CellsBefore(std::string_view s, int32_t pos);
// The stop nearest to the cell position CELL (fractions of a cell allowed): a point in the
// right half of a character's cells stands after it.
int32_t StopNearCell(std::string_view s, double cell);
// The stop whose character covers CELL, or the one starting there.
int32_t StopAtCell(std::string_view s, int32_t cell);
// The character at POS (U+FFFD for an ill-formed sequence) and whether it makes words.
char32_t CharAt(std::string_view s, int32_t pos);
}  // namespace utf8_line

// The same rules on the editor's lines, by its mode.
inline bool edmIsUtf8(const EdmState& st) { return st.utf8Mode != 0; }
int32_t edmNextStop(const EdmState& st, int32_t line, int32_t col);
int32_t edmPrevStop(const EdmState& st, int32_t line, int32_t col);
int32_t edmSnapStop(const EdmState& st, int32_t line, int32_t col);
// The screen cell of a column of LINE (the column itself in ANSI mode).
int32_t edmCellOf(const EdmState& st, int32_t line, int32_t col);
// The column of LINE whose character covers CELL (the cell itself in ANSI mode).
int32_t edmColumnAtCell(const EdmState& st, int32_t line, int32_t cell);
// The caret's cell: what the view scrolls to and vertical moves keep.
inline int32_t edmCaretCell(const EdmState& st) { return edmCellOf(st, st.caretLine, st.caretCol); }
// The cells of the character at the caret (one past its line's end): what overwriting takes.
int32_t edmCaretCells(const EdmState& st);

// Word edges in UTF-8 mode, the counterpart of edmWordEdge: a word is a run of letters, marks
// and numbers of any script; any other character is a run of itself (brackets alone).
int32_t edmUtf8WordEdge(const EdmState& st, bool backward, int32_t col, int32_t line);

// Text folded for a case-insensitive search in UTF-8 mode (Unicode's simple case folding),
// with the way back to the original bytes.
struct FoldedUtf8 {
  std::string text;
  std::vector<int32_t> origin;  // origin[i]: the original offset of folded byte i's character
                                // (one more entry: the original length)
  std::vector<int32_t> folded;  // folded[j]: the folded offset of the character at original j
                                // (bytes inside a character map to the next one's; one more
                                // entry)
  explicit FoldedUtf8(std::string_view original);
  // Original [begin, end) of the folded match [at, at + length).
  int32_t Begin(size_t at) const { return origin[at]; }
  int32_t End(size_t at, size_t length) const { return origin[at + length]; }
};
std::string edmFoldUtf8(std::string_view text);

}  // namespace sorvane

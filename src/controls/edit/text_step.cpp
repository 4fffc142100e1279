// Caret stops, cells and word edges of a line, by the editor's mode.
#include "controls/edit/text_step.h"

#include <algorithm>
#include <cmath>

#include "base/unicode_text.h"
#include "base/utf8.h"

namespace sorvane {
namespace utf8_line {
namespace {

size_t Size(std::string_view s) { return s.size(); }

// The cells of the character decoded at POS; a zero here is what lets ForEachStop and NextStop
// fold a character into the stop before it.
int Cells(std::string_view s, size_t pos) { return CharacterCells(DecodeUtf8(s, pos).cp); }

// Walks the characters of S as caret stops: each step covers a character with cells and the
// zero-cell characters after it. F(start, end, cells) returns false to stop.
template <typename F>
void ForEachStop(std::string_view s, F&& f) {
  // The first character of each step is taken whatever its cells, so a zero-cell character at the
  // very start of S still forms a stop of its own. Example: e then U+0301 (1 + 2 bytes) is one
  // step (0, 3, 1).
  size_t pos = 0;
  while (pos < Size(s)) {
    int cells = Cells(s, pos);
    size_t end = NextUtf8Char(s, pos);
    while (end < Size(s) && Cells(s, end) == 0) end = NextUtf8Char(s, end);
    if (!f(static_cast<int32_t>(pos), static_cast<int32_t>(end), cells)) return;
    pos = end;
  }
}

}  // namespace

// Snaps POS first, so a position inside a character gives the stop after that whole character; the
// loop then carries the following zero-cell characters along. With e, U+0301, x, NextStop at 0 or
// 1 returns 3.
int32_t NextStop(std::string_view s, int32_t pos) {
  const int32_t n = static_cast<int32_t>(s.size());
  if (pos < 0) return 0;
  if (pos >= n) return pos + 1;
  size_t end = NextUtf8Char(s, static_cast<size_t>(SnapStop(s, pos)));
  while (end < s.size() && Cells(s, end) == 0) end = NextUtf8Char(s, end);
  return static_cast<int32_t>(end);
}

// One byte back lands inside the previous step and snapping returns its start; at exactly the
// line's end this gives the last stop rather than one byte back.
int32_t PrevStop(std::string_view s, int32_t pos) {
  const int32_t n = static_cast<int32_t>(s.size());
  if (pos <= 0) return 0;
  if (pos > n) return pos - 1;
  return SnapStop(s, pos - 1);
}

// Each call walks the line from its start, so its cost grows with the line's length.
int32_t SnapStop(std::string_view s, int32_t pos) {
  const int32_t n = static_cast<int32_t>(s.size());
  if (pos <= 0) return 0;
  if (pos >= n) return pos;
  // Stops can only be found from the start of the line: an ill-formed byte reads differently
  // from the middle.
  int32_t at = 0;
  ForEachStop(s, [&](int32_t start, int32_t, int) {
    if (start > pos) return false;
    at = start;
    return true;
  });
  return at;
}

// Sums the cells of whole characters up to POS and adds one cell per byte past the end. Example: a
// wide character (3 bytes, 2 cells) then 'a' is 4 bytes; POS 5 gives 2 + 1 + 1 = 4.
int32_t CellsBefore(std::string_view s, int32_t pos) {
  const int32_t n = static_cast<int32_t>(s.size());
  if (pos <= 0) return 0;
  int32_t cells = 0;
  size_t at = 0;
  const size_t limit = static_cast<size_t>(std::min(pos, n));
  while (at < limit) {
    const size_t next = NextUtf8Char(s, at);
    // A character cut by the limit is not counted, so a position inside it gets its start's cells.
    if (next > limit) break;
    cells += Cells(s, at);
    at = next;
  }
  return cells + std::max(pos - n, 0);
}

// Example: a two-cell character at cells 0 to 2 and CELL 1.2: 1.2 - 0 >= 1.0, so the stop after it
// is returned; at 0.8 its start is. Past the end the remaining cells are rounded to bytes.
int32_t StopNearCell(std::string_view s, double cell) {
  if (cell <= 0) return 0;
  int32_t found = -1;
  double start = 0;
  ForEachStop(s, [&](int32_t from, int32_t to, int cells) {
    if (cell < start + cells) {
      found = cell - start >= cells / 2.0 ? to : from;
      return false;
    }
    start += cells;
    return true;
  });
  if (found >= 0) return found;
  return static_cast<int32_t>(s.size()) + std::max(0, static_cast<int32_t>(std::lround(cell - start)));
}

// It never rounds: a cell inside a character gives that character's start, and each cell past the
// end adds one byte.
int32_t StopAtCell(std::string_view s, int32_t cell) {
  if (cell <= 0) return 0;
  int32_t found = -1;
  int32_t start = 0;
  ForEachStop(s, [&](int32_t from, int32_t, int cells) {
    if (cell < start + cells) {
      found = from;
      return false;
    }
    start += cells;
    return true;
  });
  if (found >= 0) return found;
  return static_cast<int32_t>(s.size()) + (cell - start);
}

char32_t CharAt(std::string_view s, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= s.size()) return 0;
  return DecodeUtf8(s, static_cast<size_t>(pos)).cp;
}

}  // namespace utf8_line

namespace {

// Line indexes outside 0 to lastLine read the nearest end line.
std::string_view LineOf(const EdmState& st, int32_t line) {
  return st.lines[static_cast<size_t>(std::clamp(line, 0, st.lastLine))];
}

}  // namespace

int32_t edmNextStop(const EdmState& st, int32_t line, int32_t col) {
  return edmIsUtf8(st) ? utf8_line::NextStop(LineOf(st, line), col) : col + 1;
}

int32_t edmPrevStop(const EdmState& st, int32_t line, int32_t col) {
  return edmIsUtf8(st) ? utf8_line::PrevStop(LineOf(st, line), col) : col - 1;
}

int32_t edmSnapStop(const EdmState& st, int32_t line, int32_t col) {
  return edmIsUtf8(st) ? utf8_line::SnapStop(LineOf(st, line), col) : col;
}

int32_t edmCellOf(const EdmState& st, int32_t line, int32_t col) {
  return edmIsUtf8(st) ? utf8_line::CellsBefore(LineOf(st, line), col) : col;
}

// The cell difference up to the next stop includes any zero-cell characters carried with it; the
// floor of one covers a stop whose cells are zero. A wide character at the caret gives 2.
int32_t edmCaretCells(const EdmState& st) {
  if (!edmIsUtf8(st)) return 1;
  const std::string_view s = LineOf(st, st.caretLine);
  if (st.caretCol >= static_cast<int32_t>(s.size())) return 1;
  const int32_t next = utf8_line::NextStop(s, st.caretCol);
  return std::max(1, utf8_line::CellsBefore(s, next) - utf8_line::CellsBefore(s, st.caretCol));
}

int32_t edmColumnAtCell(const EdmState& st, int32_t line, int32_t cell) {
  return edmIsUtf8(st) ? utf8_line::StopAtCell(LineOf(st, line), cell) : cell;
}

// Backward from a non-word character moves to the start of its run of that same character,
// otherwise to the start of the word before the caret. Forward looks at the character before the
// caret and moves past the run it continues. A bracket gives no movement.
int32_t edmUtf8WordEdge(const EdmState& st, bool backward, int32_t col, int32_t line) {
  const std::string_view s = LineOf(st, line);
  const int32_t len = static_cast<int32_t>(s.size());
  using utf8_line::CharAt;
  using utf8_line::NextStop;
  using utf8_line::PrevStop;
  auto isBracket = [](char32_t c) { return c == '(' || c == ')' || c == '[' || c == ']'; };
  int32_t c = utf8_line::SnapStop(s, col);
  if (backward) {
    if (c <= 0) return 0;
    if (c < len && !IsWordCharacter(CharAt(s, c))) {
      const char32_t d = CharAt(s, c);
      if (!isBracket(d))
        while (c > 0 && CharAt(s, PrevStop(s, c)) == d) c = PrevStop(s, c);
    } else {
      // Past the line end counts as part of a word.
      while (c > 0 && (c > len || IsWordCharacter(CharAt(s, PrevStop(s, c))))) c = PrevStop(s, c);
    }
    return c;
  }
  if (c >= len || c <= 0) return c;
  const char32_t before = CharAt(s, PrevStop(s, c));
  if (!IsWordCharacter(before)) {
    if (!isBracket(before))
      while (c < len && CharAt(s, c) == before) c = NextStop(s, c);
  } else {
    while (c < len && IsWordCharacter(CharAt(s, c))) c = NextStop(s, c);
  }
  return c;
}

// Example: 'Ä' (2 bytes) folds to 'ä' (2 bytes), giving origin {0, 0, 2} and folded {0, 2, 2}.
FoldedUtf8::FoldedUtf8(std::string_view original) {
  text.reserve(original.size());
  origin.reserve(original.size() + 1);
  folded.reserve(original.size() + 1);
  size_t pos = 0;
  while (pos < original.size()) {
    const Utf8Char ch = DecodeUtf8(original, pos);
    const size_t from = text.size();
    AppendUtf8(FoldCase(ch.cp), text);
    // Folding may change a character's byte count, so each folded byte gets its own entry pointing
    // back to the original character's start.
    origin.insert(origin.end(), text.size() - from, static_cast<int32_t>(pos));
    folded.push_back(static_cast<int32_t>(from));
    folded.insert(folded.end(), ch.length - 1, static_cast<int32_t>(text.size()));
    pos += ch.length;
  }
  origin.push_back(static_cast<int32_t>(original.size()));
  folded.push_back(static_cast<int32_t>(text.size()));
}

std::string edmFoldUtf8(std::string_view text) {
  std::string out;
  AppendFoldedUtf8(text, out);
  return out;
}

}  // namespace sorvane

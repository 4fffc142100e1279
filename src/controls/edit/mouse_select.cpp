// Mouse selection, double-click selection and drag and drop of text.
#include "controls/edit/mouse_select.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "controls/edit/typing.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

struct Pos {
  int32_t col, line;
};

// Strict text order: equal positions are not before each other, so Ordered leaves the start end
// first when both ends meet.
bool Before(const Pos& a, const Pos& b) { return a.line < b.line || (a.line == b.line && a.col < b.col); }

// The selection ends in text order.
void Ordered(const EdmState& st, Pos& first, Pos& last) {
  first = {st.selStartCol, st.selStartLine};
  last = {st.selEndCol, st.selEndLine};
  if (Before(last, first)) std::swap(first, last);
}

// Maps a client x to a column. For example, with textOriginX 40 and charWidth 8, x = 61 gives
// exact 2.625, which rounds to column 3 outside UTF-8 mode. A charWidth of 0 or less gives column
// 0 and avoids the division.
int32_t ColumnAt(const EdmState& st, int32_t x, int32_t line) {
  if (st.charWidth <= 0) return 0;
  const double exact = static_cast<double>(x - st.textOriginX) / st.charWidth;
  int32_t col;
  if (edmIsUtf8(st))
    col = utf8_line::StopNearCell(st.lines[static_cast<size_t>(std::clamp(line, 0, st.lastLine))], exact);
  else
    col = std::max(0, static_cast<int32_t>(std::lround(exact)));
  // With a free caret the column may lie past the line end; confineCaret caps it at the line
  // length.
  if (st.confineCaret) col = std::min(col, edmLineLength(st, line));
  return col;
}

int32_t LineAt(const EdmState& st, int32_t y) {
  // Integer division truncates toward zero, so small negative y still gives topLine; DragTarget
  // handles y < 0 itself.
  return st.topLine + (st.lineHeight > 0 ? y / st.lineHeight : 0);
}

// Where a held button points: above the window it counts lines upwards, below it the line may
// lie one beyond the view; left of the window the column is 0.
Pos DragTarget(const EdmState& st, int32_t x, int32_t y, int32_t clientHeight) {
  int32_t line;
  if (y < 0) {
    // Counts whole line heights above the window. For example, y = -40 with lineHeight 16 gives
    // topLine - 2.
    line = st.topLine - (st.lineHeight > 0 ? -y / st.lineHeight : 0);
  } else {
    // Inside the window the line is capped at the last visible one. At or below clientHeight it
    // may be one more, which makes edmMouseDrag scroll down. For example, topLine 10 and
    // visibleLines 20 give at most 29 inside the window and 30 below it.
    line = std::min(LineAt(st, y), st.topLine + std::max(st.visibleLines, 1) - (y >= clientHeight ? 0 : 1));
  }
  line = std::clamp(line, 0, st.lastLine);
  return {x < 0 ? 0 : ColumnAt(st, x, line), line};
}

// The drop rule: on the first line at or right of its column, a line in between, or the last
// line at or left of its column.
bool DropInside(const Pos& p, const Pos& first, const Pos& last) {
  // Both ends count as inside, so a drop exactly at a selection end is refused.
  if (first.line == last.line) return p.line == first.line && p.col >= first.col && p.col <= last.col;
  return (p.line == first.line && p.col >= first.col) || (p.line > first.line && p.line < last.line) ||
         (p.line == last.line && p.col <= last.col);
}

void PullColumnsToLines(EdmState& st) {
  // A confined caret already gets columns within the line from ColumnAt; only free-caret
  // selections need pulling back to the line ends.
  if (st.confineCaret) return;
  st.selStartCol = std::min(st.selStartCol, edmLineLength(st, st.selStartLine));
  st.selEndCol = std::min(st.selEndCol, edmLineLength(st, st.selEndLine));
}

// Whole-line selection from lineSelAnchor to target. For example, anchor 3, target 5 and lastLine
// 9 give (0,3)-(0,6) with the caret at (0,6). The last line has no following line start, so its
// selection ends at that line's end.
void DragLines(EdmState& st, int32_t target) {
  st.caretCol = 0;
  const int32_t anchor = std::clamp(st.lineSelAnchor, 0, st.lastLine);
  if (target >= anchor) {
    st.selStartCol = 0;
    st.selStartLine = anchor;
    if (target < st.lastLine) {
      st.selEndCol = 0;
      st.selEndLine = st.caretLine = target + 1;
    } else {
      st.selEndCol = st.caretCol = edmLineLength(st, target);
      st.selEndLine = st.caretLine = target;
    }
  } else {
    // Upwards the anchor line stays selected: its break, or its end on the last line.
    if (anchor < st.lastLine) {
      st.selStartCol = 0;
      // Here selStart is the later end, and the ends stay unordered; readers use Ordered or abs.
      st.selStartLine = anchor + 1;
    } else {
      st.selStartCol = edmLineLength(st, anchor);
      st.selStartLine = anchor;
    }
    st.selEndCol = 0;
    st.selEndLine = st.caretLine = target;
  }
}

// Extends a double-click word selection. While the caret is inside the anchor word, only that word
// stays selected. Otherwise the selection is held at the word's far side from the drag direction,
// and with wordDrag the caret column snaps to a word edge.
void DragWords(EdmState& st, bool wordDrag) {
  const Pos word{st.wordAnchorStartCol, st.wordAnchorLine};
  const Pos wordEnd{st.wordAnchorEndCol, st.wordAnchorLine};
  const Pos caret{st.caretCol, st.caretLine};
  bool backward;
  if (caret.line == word.line && caret.col >= word.col && caret.col <= wordEnd.col) {
    st.selStartCol = word.col, st.selStartLine = word.line;
    st.selEndCol = st.caretCol = wordEnd.col;
    st.selEndLine = word.line;
    PullColumnsToLines(st);
    return;
  }
  backward = Before(caret, word);
  const Pos anchor = backward ? wordEnd : word;
  st.selStartCol = anchor.col, st.selStartLine = anchor.line;
  int32_t col = caret.col;
  // Dragging backwards at column 0 keeps column 0 without asking for a word edge.
  if (wordDrag && !(backward && col == 0)) col = edmWordEdge(st, backward, col, caret.line);
  st.selEndCol = st.caretCol = col;
  st.selEndLine = caret.line;
  PullColumnsToLines(st);
}

}  // namespace

// A 2-pixel slack left of textOriginX still counts as text.
bool edmIsOverText(const EdmState& st, int32_t x) { return x >= st.textOriginX - 2; }

void edmPointToText(const EdmState& st, int32_t x, int32_t y, int32_t& col, int32_t& line) {
  line = std::min(LineAt(st, y), st.topLine + std::max(st.visibleLines, 1) - 1);
  line = std::clamp(line, 0, st.lastLine);
  col = ColumnAt(st, x, line);
}

bool edmMouseDown(EdmState& st, int32_t x, int32_t y, bool shift) {
  // The caret moves first, so over a draggable selection it records the possible drop point.
  edmPointToText(st, x, y, st.caretCol, st.caretLine);
  if (st.overSelection) return false;
  if (edmIsOverText(st, x)) {
    if (shift) {
      // Shift moves only the selection end; selStart stays as the anchor.
      st.selEndCol = st.caretCol, st.selEndLine = st.caretLine;
    } else {
      edmDeselect(st, false);
    }
    st.mouseMode = 1;
  } else {
    const int32_t line = st.caretLine;
    if (!shift) {
      st.selStartCol = 0, st.selStartLine = line;
      st.caretCol = 0;
      if (line < st.lastLine) {
        st.selEndCol = 0;
        st.selEndLine = st.caretLine = line + 1;
      } else {
        st.selEndCol = st.caretCol = edmLineLength(st, line);
        st.selEndLine = line;
      }
    } else if (line < st.selStartLine) {
      st.selStartCol = 0, st.selStartLine = line;
    } else {
      st.selEndCol = edmLineLength(st, line), st.selEndLine = line;
      // Shift below the start extends the end to that line's end, and the caret goes to the start
      // column.
      st.caretCol = st.selStartCol;
    }
    // DragLines later extends from this anchor line.
    st.lineSelAnchor = st.selStartLine;
    st.mouseMode = 2;
  }
  edmUpdateSelLength(st);
  edmRefresh(st, false);
  return true;
}

void edmMouseDoubleClick(EdmState& st, int32_t x, int32_t y) {
  // Unlike edmPointToText, the line is not held within the view, only within the text.
  st.caretLine = std::clamp(LineAt(st, y), 0, st.lastLine);
  st.caretCol = ColumnAt(st, x, st.caretLine);
  if (edmIsOverText(st, x)) {
    st.mouseMode = 3;
    edmSelectWord(st);
  } else {
    st.mouseMode = 4;
    edmSelectProcedure(st);
  }
  edmEnsureVisible(st);
  // The anchors come from the finished selection, so DragWords and DragLines extend from the word
  // or block. Mode 4 is outside the 1 to 3 range that edmMouseDrag extends.
  st.wordAnchorStartCol = st.selStartCol;
  st.wordAnchorEndCol = st.selEndCol;
  st.wordAnchorLine = st.selStartLine;
  st.lineSelAnchor = st.selStartLine;
  edmRefresh(st, false);
}

bool edmMouseHover(EdmState& st, int32_t x, int32_t y) {
  st.overSelection = 0;
  if (st.selLength == 0 || !edmIsOverText(st, x)) return false;
  Pos first, last, p;
  Ordered(st, first, last);
  edmPointToText(st, x, y, p.col, p.line);
  const int32_t len = edmLineLength(st, p.line);
  bool inside;
  if (first.line == last.line) {
    inside = p.line == first.line && p.col >= first.col && p.col <= last.col;
  } else {
    // On the first and middle lines, a point past the line end (a free caret) is not on the
    // selection; the last line is bounded by its end column.
    inside = (p.line > first.line && p.line < last.line && p.col <= len) ||
             (p.line == first.line && p.col >= first.col && p.col <= len) ||
             (p.line == last.line && p.col <= last.col);
  }
  st.overSelection = inside ? 1 : 0;
  return inside;
}

bool edmMouseDrag(EdmState& st, int32_t x, int32_t y, int32_t clientHeight, bool wordDrag) {
  const bool modeDrags = st.mouseMode >= 1 && st.mouseMode <= 3;
  if (!modeDrags && !st.overSelection) return false;
  const bool over = edmIsOverText(st, x);
  const Pos target = DragTarget(st, x, y, clientHeight);
  // Returns false with nothing changed when the point over the text has not left the caret's
  // position.
  if (over && target.col == st.caretCol && target.line == st.caretLine) return false;

  const int32_t oldTop = st.topLine;
  // Scrolls just enough to show the target line, and repaints everything when the top line
  // changed.
  if (target.line < st.topLine) st.topLine = target.line;
  else if (target.line > st.topLine + std::max(st.visibleLines, 1) - 1)
    st.topLine = target.line - std::max(st.visibleLines, 1) + 1;
  if (st.topLine != oldTop) st.paintHint = kPaintAll;
  st.caretCol = target.col;
  st.caretLine = target.line;

  bool draggingText = false;
  if (st.overSelection) {
    // While selected text is held, only the caret (the drop point) follows the mouse; the
    // selection stays as it is.
    draggingText = over;
  } else if (st.mouseMode == 1) {
    st.selEndCol = st.caretCol, st.selEndLine = st.caretLine;
    PullColumnsToLines(st);
  } else if (st.mouseMode == 2) {
    DragLines(st, target.line);
  } else if (st.mouseMode == 3) {
    DragWords(st, wordDrag);
  }
  if (modeDrags && !st.overSelection) edmUpdateSelLength(st);
  edmRefresh(st, false);
  return draggingText;
}

bool edmDropSelection(EdmState& st, int32_t col, int32_t line) {
  Pos first, last;
  Ordered(st, first, last);
  // Refused when read-only, empty, or inside the selection.
  if (st.readOnly == 1 || st.selLength == 0 || DropInside({col, line}, first, last)) return false;
  if (first.line == last.line) {
    // The target is shifted for the text that edmClear removes first. For example, with columns 2
    // to 5 selected (length 3), a drop at column 9 becomes column 6.
    if (line == first.line && col > last.col) col -= st.selLength;
  } else if (line == last.line && col > last.col) {
    // A drop on the last line after the selection joins the first line. For example, with
    // (4,2)-(3,5) selected, a drop at (7,5) becomes (8,2).
    col = std::max(0, col + (first.col - last.col));
    line = first.line;
  } else if (line > last.line) {
    // Later lines move up by the number of line breaks removed.
    line -= last.line - first.line;
  }
  const std::string text = edmTxtGet(st, true);
  const int32_t before = st.undoCount;
  edmClear(st, false, false);
  line = std::clamp(line, 0, st.lastLine);
  col = std::max(col, 0);
  st.caretCol = col;
  st.caretLine = line;
  edmTxtInsert(st, text, col, line, true, true, kActionDragDrop);
  if (text.size() == 1) st.caretCol = col + 1;
  // Groups every undo record since `before`, so the removal and the insertion undo as one step.
  edmUndoGroup(st, before);
  edmDeselect(st, false);
  st.paintHint = kPaintAll;
  return true;
}

void edmMouseUp(EdmState& st, bool dragged) {
  if (st.overSelection) {
    Pos first, last;
    Ordered(st, first, last);
    Pos drop{st.caretCol, st.caretLine};
    if (!st.confineCaret) {
      // With a free caret, a drop on the selection's first or last line is pulled back to that
      // line's end before the inside test.
      if (drop.line == first.line || drop.line == last.line)
        drop.col = std::min(drop.col, edmLineLength(st, drop.line));
    }
    if (!edmDropSelection(st, drop.col, drop.line)) {
      // A click without a drag on the selection deselects; after a drag the selection stays and
      // the caret goes to its end.
      if (!dragged) {
        edmDeselect(st, false);
        st.paintHint = kPaintAll;
      } else {
        st.caretCol = st.selEndCol;
        st.caretLine = st.selEndLine;
      }
      edmRefresh(st, true);
      if (st.confineCaret) st.desiredCol = edmCaretCell(st);
    } else {
      edmRefresh(st, true);
    }
    st.overSelection = 0;
  } else {
    if (st.confineCaret) st.desiredCol = edmCaretCell(st);
    edmUpdateSelLength(st);
  }
  st.mouseMode = 0;
}

}  // namespace sorvane

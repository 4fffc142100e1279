// Key handling.
#include "controls/edit/keyboard.h"

#include <algorithm>

#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

// Modifier state, read from the host once per key in edmKeyDown and handed to each handler.
struct Mods {
  bool shift, ctrl;
};

// The column a vertical move aims at: raised towards desiredCol on a long enough line.
int32_t VerticalColumn(const EdmState& st, int32_t targetLine) {
  // In UTF-8 text the same steps run in display cells, not byte columns, and the cell is turned
  // back into a column on the target line. In both branches the result never falls left of where
  // the caret is now. Byte example: caretCol 3, desiredCol 10, confined caret. A target line of
  // length 6 gives min(10, 6) = 6, then max(6, 3) = 6. A target line of length 2 gives min(10, 2)
  // = 2, then max(2, 3) = 3.
  if (edmIsUtf8(st)) {
    // The same arithmetic in cells: the caret keeps its place on the screen.
    const int32_t here = edmCaretCell(st);
    int32_t cell = here;
    if (st.confineCaret && st.desiredCol > cell)
      cell = std::min(st.desiredCol, edmCellOf(st, targetLine, edmLineLength(st, targetLine)));
    return edmColumnAtCell(st, targetLine, std::max(cell, here));
  }
  int32_t col = st.caretCol;
  if (st.confineCaret && st.desiredCol > col)
    col = std::min(st.desiredCol, edmLineLength(st, targetLine));
  return std::max(col, st.caretCol);
}

// With Shift held the selection is left in place for the move that follows.
void CollapseForMove(EdmState& st, const Mods& m) {
  if (!m.shift && st.selLength > 0) edmDeselect(st, true);
}

// The caret is clamped before the view follows it, so scrolling aims at a valid place. The line is
// kept within 0..lastLine, the column is kept non-negative, and with a confined caret the column
// is also kept within the line's length. paintHint is set to kPaintAll last, which overrides any
// hint the handler chose.
void CommonEnding(EdmState& st) {
  st.caretLine = std::clamp(st.caretLine, 0, st.lastLine);
  st.caretCol = std::max(st.caretCol, 0);
  if (st.confineCaret) st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
  edmFollowCaretHorizontally(st);
  st.host->UpdateScrollBars();
  st.host->Repaint(true);
  st.host->PlaceCaret();
  st.host->NotifyUpdate(1);
  st.paintHint = kPaintAll;
}

// Without Shift and outside auto-scroll, the selection is dropped first. It is repainted only if
// it was non-empty, and the hint tells the painter the view scrolled up.
void KeyUp(EdmState& st, const Mods& m) {
  if (!m.shift && !st.autoScrollTimer) {
    edmDeselect(st, st.selLength > 0);
    st.paintHint = kPaintScrolledUp;
  }
  int32_t line = st.caretLine;
  if (line < st.topLine) {
    line = st.topLine + 1;
    st.paintHint = kPaintAll;
  } else if (line > st.topLine + st.visibleLines) {
    line = st.topLine + st.visibleLines;
    st.paintHint = kPaintAll;
  }
  line = std::clamp(line, 0, st.lastLine);
  // On the first line there is nothing above, so only a full repaint is asked for.
  if (line == 0) {
    st.paintHint = kPaintAll;
    return;
  }
  edmMoveCaret(st, VerticalColumn(st, line - 1), line - 1);
}

void KeyDown(EdmState& st, const Mods& m) {
  if (!m.shift && !st.autoScrollTimer) {
    edmDeselect(st, st.selLength > 0);
    st.paintHint = kPaintScrolledDown;
  }
  int32_t line = st.caretLine;
  // A caret above the view starts from topLine - 1, so the move lands on topLine. A caret below
  // the view starts from the next-to-last visible line, so it lands on the last visible line.
  if (line < st.topLine) {
    line = st.topLine - 1;
    st.paintHint = kPaintAll;
  } else if (line > st.topLine + st.visibleLines - 1) {
    line = st.topLine + st.visibleLines - 2;
    st.paintHint = kPaintAll;
  }
  line = std::clamp(line, 0, st.lastLine);
  // On the last line nothing moves.
  if (line >= st.lastLine) {
    st.paintHint = kPaintAll;
    return;
  }
  const int32_t target = std::min(line + 1, st.lastLine);
  edmMoveCaret(st, VerticalColumn(st, target), target);
}

void KeyPageUp(EdmState& st, const Mods& m) {
  CollapseForMove(st, m);
  int32_t line = st.caretLine;
  if (line < st.topLine) line = st.topLine + 1;
  else if (line > st.topLine + st.visibleLines) line = st.topLine + st.visibleLines;
  line = std::clamp(line, 0, st.lastLine);
  if (line == 0) return;
  int32_t target = 0;
  if (!m.ctrl) {
    target = std::max(0, line - st.visibleLines + 1);
    st.topLine = std::max(0, st.topLine - st.visibleLines + 1);
  }
  edmMoveCaret(st, VerticalColumn(st, target), target);
  if (!m.shift) st.host->Repaint(true);
}

void KeyPageDown(EdmState& st, const Mods& m) {
  CollapseForMove(st, m);
  int32_t line = st.caretLine;
  if (line < st.topLine) line = st.topLine;
  else if (line > st.topLine + st.visibleLines - 1) line = st.topLine + st.visibleLines - 1;
  line = std::clamp(line, 0, st.lastLine);
  int32_t target = st.lastLine;
  // Ctrl+PageDown goes to the last line. Otherwise topLine is capped at lastLine - visibleLines +
  // 1, so the last page stays full. Example: lastLine 100, visibleLines 20, topLine 75 give
  // min(94, 81) = 81.
  if (!m.ctrl) {
    target = std::min(line + st.visibleLines - 1, st.lastLine);
    st.topLine = std::min(st.topLine + st.visibleLines - 1,
                          std::max(0, st.lastLine - st.visibleLines + 1));
  }
  edmMoveCaret(st, VerticalColumn(st, target), target);
  if (!m.shift) st.host->Repaint(true);
}

void KeyHome(EdmState& st, const Mods& m) {
  if (st.caretCol == 0 && st.caretLine == 0) return;
  CollapseForMove(st, m);
  // Resetting desiredCol makes later Up and Down moves aim at column 0 as well.
  if (st.confineCaret) st.desiredCol = 0;
  edmMoveCaret(st, 0, m.ctrl ? 0 : st.caretLine);
}

void KeyEnd(EdmState& st, const Mods& m) {
  // Unlike Home, End leaves desiredCol as it is.
  if (st.caretLine == st.lastLine && st.caretCol == edmLineLength(st, st.lastLine)) return;
  CollapseForMove(st, m);
  if (m.ctrl) edmMoveCaret(st, edmLineLength(st, st.lastLine), st.lastLine);
  else edmMoveCaret(st, edmLineLength(st, st.caretLine), st.caretLine);
}

void KeyLeft(EdmState& st, const Mods& m) {
  if (st.caretCol == 0 && st.caretLine == 0) return;
  CollapseForMove(st, m);
  int32_t line = st.caretLine;
  // -1 marks a caret at column 0 with no stop to its left on this line. That case wraps to the end
  // of the line above.
  int32_t col = st.caretCol > 0 ? edmPrevStop(st, line, st.caretCol) : -1;
  if (col < 0 && line > 0) {
    --line;
    col = edmLineLength(st, line);
  }
  if (m.ctrl) {
    // A free caret beyond the line's end first snaps back to the end, without a word jump.
    if (!st.confineCaret && col > edmLineLength(st, line)) col = edmLineLength(st, line);
    else col = edmWordEdge(st, true, col, line);
  }
  // desiredCol is kept in cells, so vertical moves hold the screen position.
  if (st.confineCaret) st.desiredCol = std::max(0, edmCellOf(st, line, col));
  edmMoveCaret(st, col, line);
}

void KeyRight(EdmState& st, const Mods& m) {
  if (st.caretLine == st.lastLine && st.caretCol == edmLineLength(st, st.lastLine)) return;
  CollapseForMove(st, m);
  int32_t line = st.caretLine;
  int32_t col = edmNextStop(st, line, st.caretCol);
  // edmNextStop can lead past the line's end. Only a confined caret or Ctrl wraps to the next
  // line; a free caret walks into the space past the end.
  const bool pastEnd = col > edmLineLength(st, line) && line < st.lastLine;
  if (pastEnd && (st.confineCaret || m.ctrl)) {
    col = 0;
    ++line;
  }
  if (m.ctrl) col = edmWordEdge(st, false, col, line);
  // The cell is taken at a column clipped to the line, so a free caret past the end stores the
  // end's cell.
  if (st.confineCaret)
    st.desiredCol = edmCellOf(st, line, std::min(col, edmLineLength(st, line)));
  edmMoveCaret(st, col, line);
}

// Backspace at (0, 0): a beep, and an empty first line loses its bookmark.
void BackspaceAtStart(EdmState& st) {
  st.host->Beep();
  // Read-only mode 1 leaves the bookmark alone.
  if (st.readOnly != 1 && edmLineLength(st, 0) == 0) edmSetBookmark(st, 0, false);
}

void KeyBackspace(EdmState& st) {
  // The order of the tests matters. A selection is deleted first. At the start of the text there
  // is only a beep. A free caret past the end steps one column left without editing. Read-only
  // mode 1 only moves the caret.
  if (st.selLength > 0) {
    edmClear(st, false, true);
  } else if (st.caretCol == 0 && st.caretLine == 0) {
    BackspaceAtStart(st);
    return;
  } else if (st.caretCol > edmLineLength(st, st.caretLine) && !st.confineCaret) {
    st.caretCol -= 1;
    CommonEnding(st);
    return;
  } else if (st.readOnly == 1) {
    if (st.caretCol > 0) st.caretCol = edmPrevStop(st, st.caretLine, st.caretCol);
    CommonEnding(st);
    return;
  } else if (st.caretCol == 0) {
    // Joining with the line above removes this line's flag byte, so the flags of the lines below
    // shift up with their lines.
    edmSetBookmark(st, st.caretLine, false);
    edmFlagsRemove(st, st.caretLine, 1);
    edmTxtDelete(st, kDeleteBackward, true, kActionBackspace);
  } else {
    edmTxtDelete(st, kDeleteBackward, true, kActionBackspace);
  }
  edmDeselect(st, false);
  edmEnsureVisible(st);
  CommonEnding(st);
}

void KeyCtrlBackspace(EdmState& st) {
  // The deleted span is built as a selection and cleared through edmClear, the same path as a
  // selected deletion. It runs from the previous word edge, or from the end of the line above at
  // column 0, up to the caret.
  if (st.selLength == 0) {
    const int32_t len = edmLineLength(st, st.caretLine);
    if (st.caretCol == 0 && st.caretLine == 0) {
      BackspaceAtStart(st);
      CommonEnding(st);
      return;
    }
    // A free caret past the line's end only snaps to the end; nothing is deleted.
    if (!st.confineCaret && st.caretCol > len) {
      st.caretCol = len;
      CommonEnding(st);
      return;
    }
    if (st.caretCol == 0) {
      st.selStartLine = st.caretLine - 1;
      st.selStartCol = edmLineLength(st, st.selStartLine);
    } else {
      st.selStartLine = st.caretLine;
      st.selStartCol =
          edmWordEdge(st, true, edmPrevStop(st, st.caretLine, st.caretCol), st.caretLine);
    }
    st.selEndCol = st.caretCol;
    st.selEndLine = st.caretLine;
    edmUpdateSelLength(st);
    // An empty span, such as a word edge at the caret, deletes nothing.
    if (st.selLength == 0) {
      CommonEnding(st);
      return;
    }
  }
  edmClear(st, false, true);
  CommonEnding(st);
}

void KeyDelete(EdmState& st) {
  const int32_t len = edmLineLength(st, st.caretLine);
  if (st.selLength > 0) {
    edmClear(st, false, true);
    CommonEnding(st);
    return;
  }
  // Inside the line, one forward delete removes the next character.
  if (st.caretCol < len) {
    edmTxtDelete(st, kDeleteForward, true, kActionDelete);
    CommonEnding(st);
    return;
  }
  // At the end of the last line there is nothing to join, so there is a beep and the last line's
  // bookmark is cleared.
  if (st.caretLine >= st.lastLine) {
    st.host->Beep();
    if (st.readOnly != 1) edmSetBookmark(st, st.lastLine, false);
    CommonEnding(st);
    return;
  }
  if (st.readOnly != 1) {
    // An empty line gives up its own flag byte, so the joined line keeps the next line's flag.
    // Otherwise the next line's flag byte is removed.
    edmFlagsRemove(st, len == 0 ? st.caretLine : st.caretLine + 1, 1);
    // Every undo step recorded after this count is merged into one by edmUndoGroup.
    const int32_t before = st.undoCount;
    if (!st.confineCaret && st.caretCol > len) {
      // Pad up to the caret first; one undo takes back the spaces and the join.
      edmTxtInsert(st, std::string(), st.caretCol, st.caretLine, true, true, kActionNone);
      // The caret moves to the padded end, so the forward delete joins the lines.
      st.caretCol = edmLineLength(st, st.caretLine);
    }
    edmTxtDelete(st, kDeleteForward, true, kActionDelete);
    edmUndoGroup(st, before);
  }
  edmEnsureVisible(st);
  st.host->Repaint(true);
  CommonEnding(st);
}

void KeyInsert(EdmState& st, const Mods& m) {
  // Shift+Insert pastes and Ctrl+Insert copies; both return without CommonEnding.
  if (m.shift) {
    edmPaste(st);
    return;
  }
  if (m.ctrl) {
    edmCopy(st, true);
    return;
  }
  if (st.readOnly != 1) {
    // The overwrite flag toggles between 0 and -1, and the caret is recreated after the change.
    st.overwriteMode = st.overwriteMode ? 0 : -1;
    st.host->RecreateCaret();
  }
  CommonEnding(st);
}

}  // namespace

void edmKeyDown(EdmState& st, int32_t key, int32_t lParam) {
  st.paintHint = kPaintAll;
  edmKeepCaretInside(st);
  // A non-zero lParam with the pointer over the selection puts the text cursor back.
  if (lParam != 0 && st.overSelection) {
    st.overSelection = 0;
    st.host->RestoreTextCursor();
  }
  const Mods m{st.host->ShiftHeld(), st.host->CtrlHeld()};
  // In scroll-lock mode the navigation keys scroll the view, and the caret and selection stay
  // where they are.
  const bool scroll = st.scrollLockMode != 0;
  switch (key) {
    case kKeyF2:
      // The F2 bookmark keys do nothing unless shortcutKeys is set.
      if (!st.shortcutKeys) return;
      if (m.ctrl) edmToggleBookmark(st, 0);
      else if (m.shift) edmPrevBookmark(st, 0);
      else edmNextBookmark(st, 0);
      return;
    case kKeyUp:
      if (scroll) edmVScroll(st, kScrollLineUp, 0);
      else KeyUp(st, m);
      return;
    case kKeyDown:
      if (scroll) edmVScroll(st, kScrollLineDown, 0);
      else KeyDown(st, m);
      return;
    case kKeyPrior:
      if (scroll) edmVScroll(st, kScrollPageUp, 0);
      else KeyPageUp(st, m);
      return;
    case kKeyNext:
      if (scroll) edmVScroll(st, kScrollPageDown, 0);
      else KeyPageDown(st, m);
      return;
    case kKeyHome:
      if (scroll) edmVScroll(st, kScrollTop, 0);
      else KeyHome(st, m);
      return;
    case kKeyEnd:
      if (scroll) edmVScroll(st, kScrollBottom, 0);
      else KeyEnd(st, m);
      return;
    case kKeyLeft:
      // Left and Right reuse the line-up and line-down codes for horizontal scrolling.
      if (scroll) edmHScroll(st, kScrollLineUp, 0);
      else KeyLeft(st, m);
      return;
    case kKeyRight:
      if (scroll) edmHScroll(st, kScrollLineDown, 0);
      else KeyRight(st, m);
      return;
    case kKeyBack:
      if (m.ctrl) KeyCtrlBackspace(st);
      else KeyBackspace(st);
      return;
    case kKeyDelete: KeyDelete(st); return;
    case kKeyInsert: KeyInsert(st, m); return;
    case kKeyCapital: st.host->NotifyUpdate(1); return;
    case kKeyNumLock:
      st.host->NotifyUpdate(1);
      CommonEnding(st);
      return;
    case kKeyScroll:
      // The mode follows the host's Scroll Lock state, then the view is brought to the caret and
      // redrawn.
      st.scrollLockMode = st.host->ScrollLockOn() ? 1 : 0;
      edmEnsureVisible(st);
      edmRefresh(st, true);
      CommonEnding(st);
      return;
    default: return;
  }
}

}  // namespace sorvane

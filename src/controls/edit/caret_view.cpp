// Caret, selection and view arithmetic.
#include "controls/edit/caret_view.h"

#include <algorithm>
#include <cmath>

#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"

namespace sorvane {
namespace {

// Before the first layout no line is visible; the caret rules then act as for one line.
int32_t Visible(const EdmState& st) { return std::max(st.visibleLines, 1); }

bool KeepCaretLineInView(EdmState& st) {
  const int32_t old = st.topLine;
  if (st.caretLine > st.topLine + Visible(st) - 1) st.topLine = st.caretLine - Visible(st) + 1;
  else if (st.caretLine < st.topLine) st.topLine = st.caretLine;
  return st.topLine != old;
}

// The pixel x at which column 0 would be drawn, with hScroll columns scrolled off to the left.
// Example: leftMargin 15, hScroll 3, charWidth 8 gives -9.
void UpdateTextOrigin(EdmState& st) { st.textOriginX = st.leftMargin - st.hScroll * st.charWidth; }

bool IsBracket(unsigned char c) { return c == '(' || c == ')' || c == '[' || c == ']'; }

}  // namespace

void edmDeselect(EdmState& st, bool repaintNow) {
  st.selStartCol = st.selEndCol = st.caretCol;
  st.selStartLine = st.selEndLine = st.caretLine;
  st.selLength = 0;
  if (repaintNow) st.host->Repaint(true);
}

// The line is clamped first because the column bound and edmSnapStop both depend on the line. The
// caret and both selection ends get the same treatment.
void edmKeepCaretInside(EdmState& st) {
  auto keep = [&](int32_t& col, int32_t& line) {
    line = std::clamp(line, 0, st.lastLine);
    col = std::clamp(col, 0, st.confineCaret ? edmLineLength(st, line) : kMaxFreeColumn);
    col = edmSnapStop(st, line, col);
  };
  keep(st.caretCol, st.caretLine);
  keep(st.selStartCol, st.selStartLine);
  keep(st.selEndCol, st.selEndLine);
}

// After following the caret, topLine is also pulled back so the view does not start past the last
// full page. Example: lastLine 5 with 20 visible lines gives max(0, -14) = 0.
void edmEnsureVisible(EdmState& st) {
  if (st.caretLine > st.topLine + Visible(st) - 1) {
    st.topLine = st.caretLine - Visible(st) + 1;
    st.paintHint = kPaintAll;
  } else if (st.caretLine < st.topLine) {
    st.topLine = std::max(0, st.caretLine);
    st.paintHint = kPaintAll;
  }
  if (st.topLine > st.lastLine - Visible(st) + 1)
    st.topLine = std::max(0, st.lastLine - Visible(st) + 1);
}

// A caret left of the view scrolls it to 10 columns before the caret. A caret past the right edge
// scrolls it to leave 10 columns after the caret. Example: hScroll 0, 80 visible columns, caret
// cell 85 gives hScroll 15.
bool edmFollowCaretHorizontally(EdmState& st) {
  const int32_t old = st.hScroll;
  const int32_t caret = edmCaretCell(st);
  if (st.hScroll > caret) st.hScroll = std::max(0, caret - 10);
  else if (caret > st.hScroll + st.visibleCols) st.hScroll = caret - st.visibleCols + 10;
  UpdateTextOrigin(st);
  return st.hScroll != old;
}

// A negative column becomes 0 and the line is clamped into the text. With a confined caret,
// desiredCol only grows here.
void edmMoveCaret(EdmState& st, int32_t col, int32_t line) {
  st.caretCol = std::max(0, col);
  st.caretLine = std::clamp(line, 0, st.lastLine);
  if (st.confineCaret) {
    st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
    st.desiredCol = std::max(st.desiredCol, edmCaretCell(st));
  }
  bool repaint = edmFollowCaretHorizontally(st);

  // The branches are checked in order: an auto-scroll during a drag over the selection only
  // scrolls, other auto-scrolls and Shift or mouseMode 3 extend the selection, and any other move
  // collapses the selection onto the caret.
  if (st.overSelection && st.autoScrollTimer) {
    KeepCaretLineInView(st);
    repaint = true;
  } else if (st.autoScrollTimer) {
    // The moving end follows the caret when the caret is below it or mouseMode is under 3.
    // Otherwise the anchor follows.
    if (st.selEndLine < st.caretLine || st.mouseMode < 3) {
      st.selEndCol = st.caretCol, st.selEndLine = st.caretLine;
    } else {
      st.selStartCol = st.caretCol, st.selStartLine = st.caretLine;
    }
    edmUpdateSelLength(st);
    KeepCaretLineInView(st);
    repaint = true;
  } else if (st.host->ShiftHeld() || st.mouseMode == 3) {
    st.selEndCol = st.caretCol, st.selEndLine = st.caretLine;
    edmUpdateSelLength(st);
    KeepCaretLineInView(st);
    // A free caret may stand past its line end, but the selection ends are cut back to their line
    // lengths.
    if (!st.confineCaret) {
      st.selStartCol = std::min(st.selStartCol, edmLineLength(st, st.selStartLine));
      st.selEndCol = std::min(st.selEndCol, edmLineLength(st, st.selEndLine));
    }
    repaint = true;
  } else if (st.selLength > 0) {
    KeepCaretLineInView(st);
    edmDeselect(st, false);
    repaint = true;
  } else {
    edmDeselect(st, false);
    // With no selection to clear, a repaint is needed only if the view actually scrolled.
    if (KeepCaretLineInView(st)) repaint = true;
  }

  if (repaint) st.host->Repaint(true);
  st.host->UpdateScrollBars();
  st.host->PlaceCaret();
  st.host->NotifyUpdate(0);
  // Set last, after the host calls, so the next paint draws everything.
  st.paintHint = kPaintAll;
}

// The view scrolls left to 10 columns before the caret when the caret or either selection end lies
// more than one column left of it. Example: hScroll 20, caret cell 5 gives leftEdge 19 and hScroll
// 0. A caret past the right edge is then handled as in edmFollowCaretHorizontally.
void edmRefresh(EdmState& st, bool takeFocus) {
  const int32_t leftEdge = st.hScroll - 1;
  const int32_t caret = edmCaretCell(st);
  if (caret < leftEdge || edmCellOf(st, st.selStartLine, st.selStartCol) < leftEdge ||
      edmCellOf(st, st.selEndLine, st.selEndCol) < leftEdge) {
    st.hScroll = std::max(0, caret - 10);
    st.paintHint = kPaintAll;
  }
  if (caret > st.hScroll + st.visibleCols) {
    st.hScroll = caret - st.visibleCols + 10;
    st.paintHint = kPaintAll;
  }
  UpdateTextOrigin(st);
  st.host->PlaceCaret();
  st.host->Repaint(true);
  st.host->UpdateScrollBars();
  st.host->NotifyUpdate(1);
  if (takeFocus) st.host->TakeFocus();
}

void edmSetSel(EdmState& st, int32_t start, int32_t end) {
  if (start < 0) {
    edmDeselect(st, false);
    return;
  }
  // Selecting everything leaves the caret where it was. With an empty text, a non-negative end
  // changes nothing before selLength is recomputed.
  if (end < 0) {
    st.selStartCol = st.selStartLine = 0;
    st.selEndCol = edmLineLength(st, st.lastLine);
    st.selEndLine = st.lastLine;
  } else if (st.textLength > 0) {
    edmPositionOf(st, start, st.selStartCol, st.selStartLine);
    edmPositionOf(st, end, st.selEndCol, st.selEndLine);
    // An offset inside a character stands at its start.
    st.selStartCol = edmSnapStop(st, st.selStartLine, st.selStartCol);
    st.selEndCol = edmSnapStop(st, st.selEndLine, st.selEndCol);
    st.caretCol = st.selEndCol;
    st.caretLine = st.selEndLine;
  }
  edmUpdateSelLength(st);
}

// Converts the offset, collapses the selection onto the new caret and scrolls vertically; nothing
// is repainted here.
void edmSetCaretPos(EdmState& st, int32_t offset) {
  edmPositionOf(st, offset, st.caretCol, st.caretLine);
  st.caretCol = edmSnapStop(st, st.caretLine, st.caretCol);
  edmDeselect(st, false);
  edmEnsureVisible(st);
}

// Because edmEnsureVisible follows the caret, a requested top line that would hide the caret is
// overridden.
void edmSetTopLine(EdmState& st, int32_t line) {
  st.topLine = std::max(0, line);
  edmEnsureVisible(st);
}

// Byte 0 is not a delimiter, while every byte from 0x7B through 0xBF is.
bool edmIsWordDelimiter(unsigned char c) {
  return (c >= 0x01 && c <= 0x20) || c == 0x22 || (c >= 0x28 && c <= 0x2C) || c == 0x2E ||
         c == 0x2F || (c >= 0x3A && c <= 0x3E) || (c >= 0x5B && c <= 0x5E) ||
         (c >= 0x7B && c <= 0xBF) || c == 0xD7 || c == 0xF7;
}

// Backward from a delimiter, the position moves back over a run of that same byte; brackets stand
// alone. Otherwise it moves back over word bytes. Example: in "foo  bar", column 4 (the second
// space) returns 3.
int32_t edmWordEdge(const EdmState& st, bool backward, int32_t col, int32_t line) {
  if (edmIsUtf8(st)) return edmUtf8WordEdge(st, backward, col, line);
  const std::string& s = st.lines[static_cast<size_t>(std::clamp(line, 0, st.lastLine))];
  const int32_t len = static_cast<int32_t>(s.size());
  auto at = [&](int32_t i) { return static_cast<unsigned char>(s[static_cast<size_t>(i)]); };
  int32_t c = col;
  if (backward) {
    if (c <= 0) return 0;
    if (c < len && edmIsWordDelimiter(at(c))) {
      const unsigned char d = at(c);
      if (!IsBracket(d))
        while (c > 0 && at(c - 1) == d) --c;
    } else {
      // Past the line end counts as part of a word.
      while (c > 0 && (c - 1 >= len || (!edmIsWordDelimiter(at(c - 1)) && at(c - 1) != 0))) --c;
    }
    return c;
  }
  // Forward, the byte before the column decides the rule. Example: in "foo  bar", column 1 (the
  // caller's step past 'f') runs to the delimiter at 3.
  if (c >= len || c <= 0) return c;
  const unsigned char before = at(c - 1);
  if (edmIsWordDelimiter(before)) {
    if (!IsBracket(before))
      while (c < len && at(c) == before) ++c;
  } else {
    while (c < len && !edmIsWordDelimiter(at(c))) ++c;
  }
  return c;
}

void edmSetMetrics(EdmState& st, int32_t aveCharWidth, int32_t height) {
  // The floors keep the divisions in edmLayout away from zero.
  st.charWidth = std::max(aveCharWidth, 3);
  st.lineHeight = std::max(height, 6);
}

bool edmLayout(EdmState& st, int32_t clientWidth, int32_t clientHeight, int32_t scrollBarWidth) {
  if (st.charWidth <= 0 || st.lineHeight <= 0) return false;
  st.paintHint = kPaintAll;
  // Example: width 800, scroll bar 17, charWidth 8 gives 783 / 8 - 1 = 96.875, rounded to 97
  // columns. The row count adds 1 for a partly visible row: height 600, lineHeight 16 gives 583 /
  // 16 + 1 = 37.
  const double cols = static_cast<double>(clientWidth - scrollBarWidth) / st.charWidth - 1;
  st.visibleCols = std::max(1, static_cast<int32_t>(std::nearbyint(cols)));
  st.visibleLines = std::max(1, (clientHeight - scrollBarWidth) / st.lineHeight + 1);
  st.hScrollMax = std::max(0, kHorizontalColumns - st.visibleCols);
  st.hScroll = std::min(st.hScroll, st.hScrollMax);
  UpdateTextOrigin(st);
  return true;
}

int32_t edmHorizontalPage(const EdmState& st) {
  // Example: 80 visible columns gives 26.67, rounded to 27.
  return static_cast<int32_t>(std::nearbyint(st.visibleCols / 3.0));
}

bool edmVScroll(EdmState& st, int32_t code, int32_t trackPos) {
  // lastTop is negative when the text is shorter than the view; the final max(0, …) corrects it.
  const int32_t lastTop = st.lastLine - Visible(st) + 1;
  switch (code) {
    case kScrollLineUp:
      st.topLine = std::max(0, st.topLine - 1);
      // The cheaper scroll paint is used only when no selection has to be redrawn.
      if (st.selLength == 0 && st.paintedTopLine > 0) st.paintHint = kPaintScrolledUp;
      break;
    case kScrollLineDown:
      st.topLine = std::min(st.topLine + 1, lastTop);
      if (st.selLength == 0 && st.paintedTopLine < st.lastLine - st.visibleLines)
        st.paintHint = kPaintScrolledDown;
      break;
    case kScrollPageUp: st.topLine = std::max(0, st.topLine - st.visibleLines); break;
    case kScrollPageDown: st.topLine = std::min(st.topLine + st.visibleLines, lastTop); break;
    case kScrollThumbTrack: st.topLine = trackPos; break;
    case kScrollTop: st.topLine = 0; break;
    case kScrollBottom: st.topLine = std::max(0, lastTop); break;
    default: return false;
  }
  st.topLine = std::max(0, st.topLine);
  st.host->UpdateScrollBars();
  // During a thumb drag the window is only marked for painting, not painted at once.
  st.host->Repaint(code != kScrollThumbTrack);
  st.host->PlaceCaret();
  return true;
}

bool edmHScroll(EdmState& st, int32_t code, int32_t thumbPos) {
  int32_t step = 0;
  switch (code) {
    case kScrollLineUp: step = -1; break;
    case kScrollLineDown: step = 1; break;
    case kScrollPageUp: step = -edmHorizontalPage(st); break;
    case kScrollPageDown: step = edmHorizontalPage(st); break;
    case kScrollThumbTrack: step = thumbPos - st.hScroll; break;
    default: break;
  }
  // The step is clamped so hScroll stays within [0, hScrollMax]; a clamped step of 0 reports no
  // move. Example: hScroll 1000, hScrollMax 1000, line right returns false.
  if (step > 0) step = std::max(0, std::min(step, st.hScrollMax - st.hScroll));
  else step = std::min(0, std::max(step, -st.hScroll));
  if (step == 0) return false;
  st.hScroll += step;
  UpdateTextOrigin(st);
  st.host->UpdateScrollBars();
  st.host->Repaint(false);
  st.host->PlaceCaret();
  return true;
}

void edmMouseWheel(EdmState& st, int32_t delta, bool middleButton) {
  // A positive delta scrolls one line up, or one column left with the middle button held.
  if (middleButton) edmHScroll(st, delta > 0 ? kScrollLineUp : kScrollLineDown, 0);
  else edmVScroll(st, delta > 0 ? kScrollLineUp : kScrollLineDown, 0);
  st.host->Repaint(true);
}

}  // namespace sorvane
